#include "app/WindowAttention.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {
namespace {

struct AttentionCase {
  const char* name;
  std::vector<Uint8> events;
  std::vector<std::optional<bool>> changes;
};
void PrintTo(const AttentionCase& attentionCase, std::ostream* out) { *out << attentionCase.name; }

const AttentionCase kAttentionCases[] = {
    {"FocusLostAndBack", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {false, true}},
    {"HiddenAndShown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {false, true}},
    // A browser tab put behind another is hidden and loses the focus: one change each way.
    {"HiddenThenBlurred",
     {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED},
     {false, std::nullopt, std::nullopt, true}},
    // Shown again but still without the focus, the player is not back yet.
    {"ShownWithoutFocus",
     {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
     {false, std::nullopt, std::nullopt}},
    // The window appearing at the start, or the focus it already has, is no change.
    {"ShownAtTheStart", {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}, {std::nullopt, std::nullopt}},
    {"OtherWindowEvents",
     {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_ENTER},
     {std::nullopt, std::nullopt, std::nullopt}},
};

class WindowAttentionTest : public ::testing::TestWithParam<AttentionCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, WindowAttentionTest, ::testing::ValuesIn(kAttentionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WindowAttentionTest, ChangesOnlyWhenThePlayerComesOrGoes) {
  WindowAttention attention;
  std::vector<std::optional<bool>> changes;
  for (const Uint8 event : GetParam().events) changes.push_back(attention.Note(event));
  EXPECT_EQ(changes, GetParam().changes);
}

}  // namespace
}  // namespace app
