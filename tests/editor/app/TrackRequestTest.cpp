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

// An update holds heights the built terrain does not show yet: a save asked for meanwhile
// comes after it, not instead of it.
TEST(TrackRequest, ASaveAskedWhileAnUpdateWaitsRunsAfterTheUpdate)
{
    TrackRequest r;
    r.Ask(TrackRequest::Update);
    r.Ask(TrackRequest::Save);
    EXPECT_EQ(r.Pending(), TrackRequest::Update);
    EXPECT_EQ(r.Due(), TrackRequest::None) << "the status text is drawn first";
    EXPECT_EQ(r.Due(), TrackRequest::Update);
    EXPECT_EQ(r.Due(), TrackRequest::Save);
    EXPECT_EQ(r.Due(), TrackRequest::None) << "once only";

    r.Ask(TrackRequest::Update);
    r.Ask(TrackRequest::Load); // a load reads the files again: it still replaces the update
    EXPECT_EQ(r.Due(), TrackRequest::None);
    EXPECT_EQ(r.Due(), TrackRequest::Load);
    EXPECT_EQ(r.Due(), TrackRequest::None);
}
