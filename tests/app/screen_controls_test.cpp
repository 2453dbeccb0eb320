/*
 * Table-driven check of screen_controls, which maps a ScreenState to four enabled flags. Going by
 * the case names, the third state field marks a paste at work and a cleared fourth marks the
 * version screen; an empty list leaves only paste on, looking up rows leaves only the search
 * button, and acquiring datasets or stopping turns all four off.
 */
#include "app/screen_controls.h"

#include <gtest/gtest.h>

namespace {

using tavoru::app::ScreenControls;
using tavoru::app::ScreenState;
using tavoru::app::SearchState;

TEST(ScreenControls, FollowTheListAndTheSearch) {
  struct Case {
    const char* what;
    ScreenState state;
    ScreenControls controls;  // paste, copy/clear/export, settings, search button
  } cases[] = {
      {"empty list", {0, SearchState::kIdle, false, true}, {true, false, false, false}},
      {"list at rest", {3, SearchState::kIdle, false, true}, {true, true, true, true}},
      {"paste at work", {3, SearchState::kIdle, true, true}, {true, true, true, false}},
      {"datasets being got", {3, SearchState::kAcquiring, false, true}, {false, false, false, false}},
      {"rows being looked up", {3, SearchState::kWalking, false, true}, {false, false, false, true}},
      {"stop asked", {3, SearchState::kStopping, false, true}, {false, false, false, false}},
      {"version screen", {3, SearchState::kIdle, false, false}, {false, false, true, true}},
      {"version screen during a search", {3, SearchState::kWalking, false, false}, {false, false, false, true}},
  };
  // Each flag is compared on its own so a failure names both the control and the case.
  for (const Case& c : cases) {
    const ScreenControls got = tavoru::app::screen_controls(c.state);
    EXPECT_EQ(got.paste, c.controls.paste) << c.what;
    EXPECT_EQ(got.copy, c.controls.copy) << c.what;
    EXPECT_EQ(got.settings, c.controls.settings) << c.what;
    EXPECT_EQ(got.search_button, c.controls.search_button) << c.what;
  }
}

}  // namespace
