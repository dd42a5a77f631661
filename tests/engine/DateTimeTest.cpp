/*
 * Checks DateTime's two outside forms, the OLE Automation day number and ISO text, by converting
 * in both directions and comparing. Broken text must give an empty result.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

using engine::DateTime;

TEST(DateTime, OADateKnownPoints) {
  struct Case { DateTime date; double oa; };
  // Before day zero the whole part counts back but the fraction still runs forward through the
  // day: 29 December at 06:00 is -1 and 0.25, written -1.25.
  const Case cases[] = {
      {DateTime::FromParts(1899, 12, 30), 0.0},
      {DateTime::FromParts(1900, 1, 1), 2.0},
      {DateTime::FromParts(1899, 12, 29, 6), -1.25},
      {DateTime::FromParts(2026, 12, 30, 12), 46386.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oa) << c.date.ToIsoString();
    EXPECT_EQ(DateTime::FromOADate(c.oa), c.date) << c.oa;
  }
}

TEST(DateTime, IsoRoundTripAndRejects) {
  auto parsed = DateTime::ParseIso("2026-12-30T10:15:00.250");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ToIsoString(), "2026-12-30T10:15:00.250");
  EXPECT_EQ(parsed->Hour(), 10);
  EXPECT_EQ(parsed->Millisecond(), 250);
  EXPECT_EQ(parsed->DayOfWeek(), 3);  // a Wednesday
  EXPECT_FALSE(DateTime::ParseIso("2026-13-01T00:00:00"));
  EXPECT_FALSE(DateTime::ParseIso("yesterday"));
  EXPECT_FALSE(DateTime::ParseIso("2026-12-30T10:15:00x"));
}

// A day fraction in a double is inexact, so reading it back must recover 999 ms and not 998.
TEST(DateTime, MillisecondValuesSurviveTheOAForm) {
  DateTime t = DateTime::FromParts(2031, 7, 4, 23, 59, 58, 999);
  EXPECT_EQ(DateTime::FromOADate(t.ToOADate()), t);
  EXPECT_DOUBLE_EQ(t.AddSeconds(1.5).SecondsSince(t), 1.5);
}
