#pragma once

#include <string>
#include <vector>

namespace report {

// Bar charts as inline SVG for a page that needs no script: vertical bars per category (series
// side by side), and horizontal bars with a text per bar. Every text is escaped.
class SvgChart {
public:
    struct Series {
        std::string name;
        std::string color;
        std::vector<double> values; // one per category
    };
    struct Bars {
        std::vector<std::string> categories;
        std::vector<Series> series;
        std::string unit; // the value axis' label
        int width = 1000;
        int height = 320;
    };
    struct Row {
        std::string label;
        double value = 0;
        std::string text; // written after the bar
    };

    static std::string Vertical(const Bars& chart);
    static std::string Horizontal(const std::vector<Row>& rows, const std::string& color, int width = 1000);

    static std::string Escape(const std::string& text);
    // 1, 2 or 5 times a power of ten, at least `value` (the top of an axis).
    static double NiceCeiling(double value);
    // "1,234,567"; values below 10 keep one decimal unless whole.
    static std::string Number(double value);
};

} // namespace report
