/*
 * Builds bar charts as SVG text, piece by piece in a string stream, without any drawing library.
 * Vertical first finds the highest value, derives a round tick step and the axis top from it, and
 * then places grid, bars and labels through one mapping from value to height. Horizontal scales
 * its bars against the largest row instead and needs no axis. Both put names and labels through
 * Escape, and Vertical uses NiceCeiling for its step and Number for the figures a reader sees.
 * SVG's y grows downwards, so a higher value has a smaller y.
 */
#include "SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace report {

namespace {

constexpr const char* kInk = "#2B2D42";
constexpr const char* kGrid = "#E6DFD3";

// The fixed number of decimals keeps large values out of exponent notation, which a stream would
// switch to on its own.
std::string Fixed(double value, int decimals = 1) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

} // namespace

// Covers both kinds of quotes as well as the markup signs, so the result can stand in an attribute
// or between tags. Working character by character keeps an ampersand it has just written from
// being escaped again.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// For 37 the power is 10 and the steps tried are 10, 20 and 50, so the result is 50. Zero,
// negative values and NaN fail the test at the top and give 1, which keeps the logarithm defined.
double SvgChart::NiceCeiling(double value) {
    if (!(value > 0))
        return 1;
    double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        // The small tolerance keeps a value that is a round step except for rounding error from
        // jumping to the next one.
        if (step * power >= value * (1 - 1e-12))
            return step * power;
    }
    return 10 * power;
}

std::string SvgChart::Number(double value) {
    if (std::fabs(value) < 10 && std::floor(value) != value)
        return Fixed(value, 1);
    std::string digits = Fixed(std::round(value), 0);
    std::string out;
    int count = 0;
    // Walks the digits from the right, puts a comma before every fourth one, and reverses the
    // result at the end. The minus sign is left out of the count, so -123 does not become "-,123".
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '-' && count > 0 && count % 3 == 0)
            out += ',';
        out += *it;
        if (*it != '-')
            ++count;
    }
    return {out.rbegin(), out.rend()};
}

std::string SvgChart::Vertical(const Bars& chart) {
    const double left = 84, right = 16, top = 34, bottom = 36;
    const double plotW = chart.width - left - right, plotH = chart.height - top - bottom;
    const size_t n = std::max<size_t>(1, chart.categories.size());
    double highest = 0;
    bool whole = true; // counts get whole-number ticks
    for (const auto& s : chart.series) {
        for (double v : s.values) {
            highest = std::max(highest, v);
            whole = whole && std::floor(v) == v;
        }
    }
    // Four steps of a round size up to the first tick at or above the highest bar.
    const double step = std::max(NiceCeiling(highest / 4), whole ? 1.0 : 0.0);
    // Subtracting 1e-9 avoids an extra step when the highest value is a multiple of the step. At
    // least one step is kept, so a chart of zeros has a top of 1 and the mapping below does not
    // divide by zero.
    const double ceiling = step * std::max(1.0, std::ceil(highest / step - 1e-9));
    const int steps = static_cast<int>(std::lround(ceiling / step));
    const double groupW = plotW / static_cast<double>(n);
    // The bars of a group share 80 percent of its width; the remaining 10 percent on either side
    // separates neighbouring categories.
    const double barW = groupW * 0.8 / static_cast<double>(std::max<size_t>(1, chart.series.size()));
    auto y = [&](double v) { return top + plotH - plotH * v / ceiling; };

    std::ostringstream svg;
    svg << "<svg class=\"chart\" viewBox=\"0 0 " << chart.width << ' ' << chart.height << "\" role=\"img\">";
    // Legend along the top.
    double lx = left;
    for (const auto& s : chart.series) {
        svg << "<rect x=\"" << lx << "\" y=\"8\" width=\"14\" height=\"14\" rx=\"3\" fill=\"" << s.color
            << "\"/>"
            << "<text x=\"" << lx + 20 << "\" y=\"20\" class=\"legend\">" << Escape(s.name) << "</text>";
        // Text cannot be measured here, so the room for a name is estimated at 8.5 units per byte.
        lx += 34 + 8.5 * static_cast<double>(s.name.size());
    }
    for (int i = 0; i <= steps; ++i) {
        double v = step * i;
        svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << y(v) << "\" y2=\"" << y(v)
            << "\" stroke=\"" << kGrid << "\"/><text x=\"" << left - 8 << "\" y=\"" << y(v) + 4
            << "\" class=\"tick\" text-anchor=\"end\">" << Number(v) << "</text>";
    }
    svg << "<text transform=\"translate(16 " << top + plotH / 2
        << ") rotate(-90)\" class=\"tick\" text-anchor=\"middle\">" << Escape(chart.unit) << "</text>";
    // Category labels, thinned so they never overlap.
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(34.0 / groupW)));
    for (size_t c = 0; c < chart.categories.size(); ++c) {
        double x0 = left + groupW * static_cast<double>(c);
        for (size_t s = 0; s < chart.series.size(); ++s) {
            // A series shorter than the category list is drawn as zero for the rest. Values beyond
            // the list are not drawn, though they still count towards the highest value.
            double v = c < chart.series[s].values.size() ? chart.series[s].values[c] : 0;
            double bx = x0 + groupW * 0.1 + barW * static_cast<double>(s);
            svg << "<rect x=\"" << Fixed(bx, 2) << "\" y=\"" << Fixed(y(v), 2) << "\" width=\""
                << Fixed(std::max(barW - 1, 0.5), 2) << "\" height=\"" << Fixed(top + plotH - y(v), 2)
                << "\" fill=\"" << chart.series[s].color << "\"><title>" << Escape(chart.categories[c])
                << " \xC2\xB7 " << Escape(chart.series[s].name) << ": " << Number(v) << "</title></rect>";
        }
        if (c % every == 0) {
            svg << "<text x=\"" << Fixed(x0 + groupW / 2, 2) << "\" y=\"" << top + plotH + 18
                << "\" class=\"tick\" text-anchor=\"middle\">" << Escape(chart.categories[c]) << "</text>";
        }
    }
    svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << top + plotH << "\" y2=\""
        << top + plotH << "\" stroke=\"" << kInk << "\"/></svg>";
    return svg.str();
}

std::string SvgChart::Horizontal(const std::vector<Row>& rows, const std::string& color, int width) {
    const double labelW = 260, textW = 240, rowH = 34;
    // At the default width this leaves 500 units for the longest bar, with a column on the left
    // for labels and one on the right for the text after the bar.
    const double barMax = width - labelW - textW;
    double highest = 0;
    for (const auto& r : rows)
        highest = std::max(highest, r.value);
    const double ceiling = highest > 0 ? highest : 1;
    const double height = rowH * static_cast<double>(std::max<size_t>(1, rows.size())) + 8;
    std::ostringstream svg;
    svg << "<svg class=\"chart\" viewBox=\"0 0 " << width << ' ' << height << "\" role=\"img\">";
    for (size_t i = 0; i < rows.size(); ++i) {
        double top = 4 + rowH * static_cast<double>(i);
        // With a largest value of 200, a row of 50 gets 125 of 500 units. The minimum of 2 leaves
        // a sliver visible for a zero.
        double w = std::max(2.0, barMax * rows[i].value / ceiling);
        svg << "<text x=\"" << labelW - 12 << "\" y=\"" << top + 21
            << "\" class=\"label\" text-anchor=\"end\">" << Escape(rows[i].label) << "</text><rect x=\""
            << labelW << "\" y=\"" << top + 5 << "\" width=\"" << Fixed(w, 2) << "\" height=\"" << rowH - 10
            << "\" rx=\"6\" fill=\"" << color << "\"><title>" << Escape(rows[i].label) << ": "
            << Escape(rows[i].text) << "</title></rect><text x=\"" << Fixed(labelW + w + 10, 2) << "\" y=\""
            << top + 21 << "\" class=\"label\">" << Escape(rows[i].text) << "</text>";
    }
    svg << "</svg>";
    return svg.str();
}

} // namespace report
