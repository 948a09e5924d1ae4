/*
 * Tests how a voice turns a clip into the samples that the mixer asks for. Each test starts a
 * VoiceStream on a small ramp, pulls frames with Fill and compares them with values worked out by
 * hand. Since the left sample is 100 times the frame number, an output value directly shows the
 * position that was read, for example 150 for position 1.5.
 */
#include "audio/VoiceStream.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A stereo buffer whose left samples count 0, 100, 200, ... and right samples are their negatives.
std::shared_ptr<const PcmBuffer> Ramp(int frames) {
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->frequency = 44100;
    pcm->channels = 2;
    for (int f = 0; f < frames; ++f) {
        // Values fit into 16 bits up to frame 327, so ramps must stay short.
        pcm->samples.push_back(std::int16_t(f * 100));
        pcm->samples.push_back(std::int16_t(-f * 100));
    }
    return pcm;
}

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& stereo) {
    std::vector<std::int16_t> left;
    // Samples are interleaved, so the left channel sits at the even indexes.
    for (size_t i = 0; i < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
    }
    return left;
}

std::vector<std::int16_t> Fill(VoiceStream& stream, int frames) {
    std::vector<std::int16_t> out(size_t(frames) * 2, 12345); // garbage the stream must overwrite
    // The length is passed in samples and not in frames: three stereo frames are six.
    stream.Fill(out.data(), int(out.size()));
    return out;
}

TEST(VoiceStream, AtPitchOneCopiesTheClipExactlyThenSilence) {
    auto pcm = Ramp(5);
    VoiceStream stream;
    stream.Start(pcm, 1, false);
    std::vector<std::int16_t> out = Fill(stream, 3);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 100, -100, 200, -200}));
    EXPECT_FALSE(stream.ended());
    // Asks for two frames more than are left; the stream must fill them with zeros and only then
    // count as ended.
    out = Fill(stream, 4);
    EXPECT_EQ(out, (std::vector<std::int16_t>{300, -300, 400, -400, 0, 0, 0, 0}));
    EXPECT_TRUE(stream.ended());
    EXPECT_EQ(Fill(stream, 2), std::vector<std::int16_t>(4, 0));
}

TEST(VoiceStream, LoopingWrapsWithoutAGap) {
    VoiceStream stream;
    stream.Start(Ramp(3), 1, true);
    EXPECT_EQ(Left(Fill(stream, 8)), (std::vector<std::int16_t>{0, 100, 200, 0, 100, 200, 0, 100}));
    EXPECT_FALSE(stream.ended());
}

TEST(VoiceStream, LoopingAtAFractionalPitchKeepsItsPhaseAcrossTheSeam) {
    VoiceStream stream;
    // At 3.5 the last frame, 300, and the first, 0, blend to 150. Restarting at 0 on each wrap
    // would give 0 instead of 50 as the fourth value.
    stream.Start(Ramp(4), 1.5f, true);
    // Positions 0, 1.5, 3, 4.5 -> 0.5, 2, 3.5 (between the last frame and the first), 5 -> 1.
    EXPECT_EQ(Left(Fill(stream, 7)), (std::vector<std::int16_t>{0, 150, 300, 50, 200, 150, 100}));
}

TEST(VoiceStream, ClearingLoopEndsAfterTheCurrentPass) {
    VoiceStream stream;
    stream.Start(Ramp(4), 1, true);
    Fill(stream, 6); // one pass and two frames into the second
    stream.SetLoop(false);
    // The second pass stands at frame 2, so 200 and 300 are still played before the silence.
    EXPECT_EQ(Left(Fill(stream, 4)), (std::vector<std::int16_t>{200, 300, 0, 0}));
    EXPECT_TRUE(stream.ended());
}

TEST(VoiceStream, PitchTwoSkipsEveryOtherFrame) {
    VoiceStream stream;
    stream.Start(Ramp(6), 2, false);
    EXPECT_EQ(Left(Fill(stream, 4)), (std::vector<std::int16_t>{0, 200, 400, 0}));
    EXPECT_TRUE(stream.ended());
}

TEST(VoiceStream, PitchHalfInterpolatesBetweenFrames) {
    VoiceStream stream;
    stream.Start(Ramp(3), 0.5f, false);
    std::vector<std::int16_t> out = Fill(stream, 6);
    // The positions run from 0 to 2.5. The last one has no following frame to blend with, so it
    // holds 200.
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{0, 50, 100, 150, 200, 200}));
    EXPECT_EQ(out[3], -50); // the right channel stays apart from the left
    EXPECT_FALSE(stream.ended());
}

TEST(VoiceStream, EmptyClipHasEndedBeforeItPlays) {
    VoiceStream stream;
    // Looping is on to show that an empty clip ends all the same, with nothing to wrap around to.
    stream.Start(Ramp(0), 1, true);
    EXPECT_TRUE(stream.ended());
    EXPECT_EQ(Fill(stream, 2), std::vector<std::int16_t>(4, 0));
}

} // namespace
} // namespace engine
