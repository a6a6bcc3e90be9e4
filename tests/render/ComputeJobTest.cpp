/*
 * A property that was not set reads as the caller's default, or 0 without one, and setting it
 * overrides that default.
 */
#include "render/ComputeJob.h"
#include <gtest/gtest.h>

TEST(ComputeJob, PropertiesDefaultAndCountSets)
{
    vl::render::ComputeJob job("ESM/GaussianLogFilterH");
    EXPECT_EQ(job.getProperty("kernel_radius"), 0);
    EXPECT_EQ(job.getProperty("K", 7), 7);
    job.setProperty("K", 80);
    EXPECT_EQ(job.getProperty("K", 7), 80);
    EXPECT_EQ(job.propertySetCount(), 1);
}
