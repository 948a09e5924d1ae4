/*
 * Checks where a clip gets its frame count, rate and channels: from WAV headers, from Ogg Vorbis
 * pages or from samples handed over in memory. Tables of cases drive the format and fault tests;
 * each case builds file bytes, writes them to a temporary folder and loads them while a log
 * capture collects the errors. A file that cannot be used must give null and exactly one error
 * naming its path. The cache tests then check that a path is loaded once and that a failed load is
 * remembered as well.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/core/LogCapture.h"

#include "SoundFiles.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::OggVorbisBytes;
using test::TempFolder;
using test::WavBytes;
using test::WavSpec;
using test::WriteFile;

// The expected count is kept apart from the frames in the spec because the two differ for
// compressed sound. GoogleTest prints a failing case through PrintTo; without it the output would
// be the raw bytes of the struct.
struct WavCase {
    const char* label;
    WavSpec spec;
    std::int64_t expectedFrames;
    friend void PrintTo(const WavCase& c, std::ostream* out) { *out << c.label; }
};

class AudioClipWavLength : public testing::TestWithParam<WavCase> {};

TEST_P(AudioClipWavLength, ComesFromTheHeaders) {
    const WavCase& c = GetParam();
    TempFolder folder;
    std::string path = folder.File("tone.wav");
    WriteFile(path, WavBytes(c.spec));
    LogCapture log;
    auto clip = AudioClip::Load(path);
    // The lines below dereference the clip, so a null one ends the test here and shows the
    // captured errors as the reason.
    ASSERT_NE(clip, nullptr) << testing::PrintToString(log.Errors());
    EXPECT_EQ(clip->samples(), c.expectedFrames);
    EXPECT_EQ(clip->frequency(), c.spec.frequency);
    EXPECT_EQ(clip->channels(), c.spec.channels);
    EXPECT_NEAR(clip->length(), double(c.expectedFrames) / c.spec.frequency, 1e-6);
    EXPECT_TRUE(log.Errors().empty());
}

// Fields not set here keep their defaults; a case that needs another encoding or an extra chunk
// changes them through With.
WavSpec Wav(int frequency, int channels, int bits, std::int64_t frames) {
    WavSpec s;
    s.frequency = frequency;
    s.channels = channels;
    s.bitsPerSample = bits;
    s.frames = frames;
    return s;
}
// Changes its own copy of the spec and returns it, so it can be nested inside a case. The change
// is a plain function pointer, which accepts only lambdas without captures.
WavSpec With(WavSpec s, void (*change)(WavSpec&)) {
    change(s);
    return s;
}

// The layouts vary the bytes per frame: 24-bit stereo takes 6, so 5513 frames fill 33078 bytes and
// must divide back exactly. 2001 frames of 8-bit mono give a data chunk of odd size. RIFF follows
// an odd chunk with a pad byte, which the reader has to skip to find the format chunk after it. A
// file with no frames is a valid clip of length zero. Labels become test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AudioClipWavLength,
    testing::Values(
        WavCase{"Mono16At44100", Wav(44100, 1, 16, 44100), 44100},
        WavCase{"Stereo16At48000", Wav(48000, 2, 16, 12000), 12000},
        WavCase{"Mono8At8000", Wav(8000, 1, 8, 2001), 2001},
        WavCase{"Stereo24At22050", Wav(22050, 2, 24, 5513), 5513},
        WavCase{"Mono32At44100", Wav(44100, 1, 32, 441), 441},
        WavCase{"FloatStereo", With(Wav(44100, 2, 32, 3000), [](WavSpec& s) { s.encoding = 3; }), 3000},
        WavCase{"Extensible", With(Wav(48000, 2, 16, 4800), [](WavSpec& s) { s.extensible = true; }), 4800},
        WavCase{"PaddedChunkBeforeFormat",
                With(Wav(22050, 1, 16, 999), [](WavSpec& s) { s.oddChunkFirst = true; }), 999},
        // Compressed data is counted by the "fact" chunk, not by its byte size.
        WavCase{"AdpcmCountedByFact",
                With(Wav(22050, 1, 8, 100),
                     [](WavSpec& s) {
                         // The spec describes 100 one-byte frames while the fact chunk says 177,
                         // so a reader that divided the data size would return 100 and fail.
                         s.encoding = 2;
                         s.factFrames = 177;
                     }),
                177},
        WavCase{"Empty", Wav(44100, 1, 16, 0), 0}),
    [](const testing::TestParamInfo<WavCase>& info) { return std::string(info.param.label); });

TEST(AudioClip, TruncatedWavDataCountsTheWholeFramesPresent) {
    TempFolder folder;
    std::vector<std::uint8_t> bytes = WavBytes(Wav(44100, 2, 16, 1000));
    bytes.resize(bytes.size() - 4 * 250 - 2); // 250.5 frames missing
    WriteFile(folder.File("cut.wav"), bytes);
    auto clip = AudioClip::Load(folder.File("cut.wav"));
    ASSERT_NE(clip, nullptr);
    // A 16-bit stereo frame takes 4 bytes, so 4000 - 1002 = 2998 bytes of sound are left: 749
    // whole frames and half a frame that is not counted.
    EXPECT_EQ(clip->samples(), 749);
}

struct OggCase {
    int frequency;
    int channels;
    std::int64_t frames;
    friend void PrintTo(const OggCase& c, std::ostream* out) {
        *out << c.frames << " frames, " << c.channels << " channels at " << c.frequency << " Hz";
    }
};

class AudioClipOggLength : public testing::TestWithParam<OggCase> {};

TEST_P(AudioClipOggLength, ComesFromTheLastGranulePosition) {
    const OggCase& c = GetParam();
    TempFolder folder;
    WriteFile(folder.File("tone.ogg"), OggVorbisBytes(c.frequency, c.channels, c.frames));
    LogCapture log;
    auto clip = AudioClip::Load(folder.File("tone.ogg"));
    ASSERT_NE(clip, nullptr) << testing::PrintToString(log.Errors());
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_NEAR(clip->length(), double(c.frames) / c.frequency, 1e-6);
}

// Frame counts such as 1234 and 22050 * 3 + 7 = 66157 are no multiple of a Vorbis block size,
// which is a power of two. They come out right only if the end position stored in the last page is
// used rather than a count of whole blocks.
INSTANTIATE_TEST_SUITE_P(Formats, AudioClipOggLength,
                         testing::Values(OggCase{44100, 2, 44100}, OggCase{44100, 1, 1234},
                                         OggCase{48000, 2, 150000}, OggCase{22050, 1, 22050 * 3 + 7}),
                         [](const testing::TestParamInfo<OggCase>& info) {
                             // Builds names such as 44100Hz1Ch1234; all three values go in so that
                             // two cases at the same rate stay distinct.
                             return std::to_string(info.param.frequency) + "Hz" +
                                    std::to_string(info.param.channels) + "Ch" +
                                    std::to_string(info.param.frames);
                         });

TEST(AudioClip, NameIsTheFileNameWithoutExtension) {
    TempFolder folder;
    WriteFile(folder.File("button_click.wav"), WavBytes(Wav(44100, 1, 16, 10)));
    auto clip = AudioClip::Load(folder.File("button_click.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "button_click");
    EXPECT_EQ(clip->path(), folder.File("button_click.wav"));
}

TEST(AudioClip, MissingFileIsReportedAndGivesNull) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(folder.File("nothing.ogg")), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Audio clip not found: " + folder.File("nothing.ogg"));
}

struct BadFile {
    const char* label;
    std::vector<std::uint8_t> bytes;
    // Text that must occur somewhere in the logged error; the path in front of it is checked
    // separately.
    const char* fault;
    friend void PrintTo(const BadFile& c, std::ostream* out) { *out << c.label; }
};

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// The count must not exceed the size: the subtraction is unsigned and would wrap round to a huge
// length.
std::vector<std::uint8_t> CutEnd(std::vector<std::uint8_t> bytes, size_t count) {
    return Cut(bytes, bytes.size() - count);
}

// With zero frames the data chunk is nothing but its 8-byte header at the end of the file, so
// cutting 8 bytes removes the chunk and leaves the format chunk whole.
std::vector<std::uint8_t> WithoutDataChunk() {
    auto bytes = WavBytes(Wav(44100, 1, 16, 0));
    return Cut(bytes, bytes.size() - 8);
}

std::vector<std::uint8_t> OggWithOpusHead() {
    // One valid page carrying an Opus identification header instead of a Vorbis one.
    std::vector<std::uint8_t> page = {'O', 'g', 'g', 'S', 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0,
                                      1,   0,   0,   0,   0, 0,    0, 0, 0, 0, 0, 0, 1, 19};
    // The explicit length is needed because the literal contains zero bytes, at the first of which
    // a view built from the pointer alone would stop. It must equal the 19 that ends the page
    // header, which is the size of the page's only segment.
    for (char c : std::string_view("OpusHead\x01\x02\x38\x01\x80\xbb\x00\x00\x00\x00\x00", 19)) {
        page.push_back(std::uint8_t(c));
    }
    return page;
}

class AudioClipBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(AudioClipBadFile, IsReportedWithPathAndFault) {
    const BadFile& c = GetParam();
    TempFolder folder;
    std::string path = folder.File("bad.snd");
    WriteFile(path, c.bytes);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(log.Errors()[0].rfind("Audio clip " + path + ": ", 0), 0u) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.fault), std::string::npos) << log.Errors()[0];
}

// Cut to 8 bytes, a WAV keeps "RIFF" and the size but loses the "WAVE" tag after them. The case
// without a format chunk holds only that tag, so it lacks the data chunk too, and the missing
// format is the fault reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, AudioClipBadFile,
    testing::Values(
        BadFile{"Empty", {}, "not a WAV or Ogg Vorbis file"},
        BadFile{
            "Text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a WAV or Ogg Vorbis file"},
        BadFile{"RiffButNotWave", Cut(WavBytes(Wav(44100, 1, 16, 1)), 8), "not a WAV file"},
        BadFile{"NoDataChunk", WithoutDataChunk(), "no \"data\" chunk"},
        BadFile{"NoFormatChunk", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "no \"fmt \" chunk"},
        BadFile{"AdpcmWithoutFact", WavBytes(With(Wav(22050, 1, 8, 10), [](WavSpec& s) { s.encoding = 2; })),
                "without a \"fact\" chunk"},
        BadFile{"TruncatedOgg", CutEnd(OggVorbisBytes(44100, 1, 4000), 10), "truncated Ogg page"},
        BadFile{"OggWithoutVorbis", OggWithOpusHead(), "no Vorbis stream"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

TEST(AudioClip, CreatedClipTakesItsLengthFromTheSamples) {
    // 500 samples over 2 channels are 250 frames, which last 0.25 s at 1000 Hz.
    auto clip = AudioClip::Create("beep", 1000, 2, std::vector<std::int16_t>(2 * 250));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_TRUE(clip->path().empty());
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
}

TEST(AudioClip, CreateRefusesSamplesThatAreNotWholeFrames) {
    LogCapture log;
    // Three samples over two channels make one and a half frames. The next call has whole frames
    // but a rate of 0, which would leave the length undefined.
    EXPECT_EQ(AudioClip::Create("odd", 1000, 2, std::vector<std::int16_t>(3)), nullptr);
    EXPECT_EQ(AudioClip::Create("rate", 0, 1, std::vector<std::int16_t>(3)), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip "), 2);
}

TEST(AudioClipCache, LoadsEachPathOnce) {
    TempFolder folder;
    WriteFile(folder.File("a.wav"), WavBytes(Wav(44100, 1, 16, 100)));
    AudioClipCache cache;
    auto first = cache.Get(folder.File("a.wav"));
    ASSERT_NE(first, nullptr);
    // A different spelling of the same path must find the same entry, so the size stays 1.
    EXPECT_EQ(cache.Get(folder.File("./a.wav")), first);
    EXPECT_EQ(cache.size(), 1u);
    cache.Clear();
    auto reloaded = cache.Get(folder.File("a.wav"));
    EXPECT_NE(reloaded, first);
    // The first clip is still read after Clear, so clips already handed out must outlive their
    // cache entry.
    EXPECT_EQ(reloaded->samples(), first->samples());
}

TEST(AudioClipCache, ReportsAMissingClipOnce) {
    TempFolder folder;
    AudioClipCache cache;
    LogCapture log;
    EXPECT_EQ(cache.Get(folder.File("gone.wav")), nullptr);
    // The second request must be answered from the remembered failure; trying the file again would
    // log a second error.
    EXPECT_EQ(cache.Get(folder.File("gone.wav")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Audio clip not found: "), 1);
}

} // namespace
} // namespace engine
