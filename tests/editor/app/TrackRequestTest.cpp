#include "app/TrackRequest.h"
#include <gtest/gtest.h>

TEST(TrackRequest, RunsOneFrameAfterTheRequestAndTheLastWins)
{
    TrackRequest r;
    EXPECT_EQ(r.Due(), TrackRequest::None);
    r.Ask(TrackRequest::Load);
    r.Ask(TrackRequest::Save); // the same frame: the save replaces the load
    EXPECT_EQ(r.Due(), TrackRequest::None) << "the status text is drawn first";
    EXPECT_EQ(r.Due(), TrackRequest::Save);
    EXPECT_EQ(r.Due(), TrackRequest::None) << "once only";

    r.Ask(TrackRequest::Update);
    EXPECT_EQ(r.Due(), TrackRequest::None);
    r.Ask(TrackRequest::Load); // a new request waits its own frame again
    EXPECT_EQ(r.Due(), TrackRequest::None);
    EXPECT_EQ(r.Due(), TrackRequest::Load);
}
