/*
 * Feeds JSON text straight to PictureDescription::Parse, with no file, window or font involved.
 * One test reads a description holding six shapes of different kinds and checks the fields each
 * one fills. The other runs a table of faulty texts, where the result must be empty and the reason
 * must come back through the error argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdl/gl/PictureDescription.h"

namespace sdl {
namespace {

using Kind = PictureShape::Kind;

TEST(PictureDescriptionTest, ReadsTheSizeTheBackgroundAndEveryKindOfShape) {
  std::string error;
  const auto picture = PictureDescription::Parse("button", R"({"size": [280, 80], "background": [0, 0, 0, 0.5],
    "shapes": [
      {"rect": [0, 0, 280, 80], "radius": 14, "color": [0.9, 0.6, 0.1]},
      {"gradient": [0, 0, 280, 40], "color": [1, 1, 1, 0.3], "bottom": [1, 1, 1, 0]},
      {"circle": [140, 40, 12], "color": [1, 1, 1], "outline": 2},
      {"line": [10, 70, 270, 70], "width": 3},
      {"polygon": [[0, 80], [140, 0], [280, 80]], "color": [0.2, 0.2, 0.2]},
      {"text": "OK", "at": [140, 40], "size": 32, "color": [0, 0, 0]}]})",
                                                 error);
  // The fatal check comes first because the lines below dereference the result; on failure the
  // parser's own reason is printed.
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->name, "button");
  EXPECT_EQ(picture->width, 280);
  EXPECT_EQ(picture->height, 80);
  EXPECT_EQ(picture->background, (engine::Color{0, 0, 0, 0.5f}));
  // Also fatal: the fixed indices up to 5 are only valid once there are six shapes. Shapes are
  // expected in the order of the JSON list.
  ASSERT_EQ(picture->shapes.size(), 6u);
  const auto& shapes = picture->shapes;
  EXPECT_EQ(shapes[0].kind, Kind::Rect);
  EXPECT_EQ(shapes[0].size, engine::Vector2(280, 80));
  EXPECT_EQ(shapes[0].radius, 14);
  EXPECT_EQ(shapes[1].kind, Kind::Gradient);
  EXPECT_EQ(shapes[1].bottomColor, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(shapes[2].kind, Kind::Circle);
  EXPECT_EQ(shapes[2].center, engine::Vector2(140, 40));
  EXPECT_EQ(shapes[2].outline, 2);
  EXPECT_EQ(shapes[3].kind, Kind::Line);
  EXPECT_EQ(shapes[3].color, engine::Color::White()) << "a shape without a colour is white";
  EXPECT_EQ(shapes[3].width, 3);
  EXPECT_EQ(shapes[4].kind, Kind::Polygon);
  EXPECT_EQ(shapes[4].points.size(), 3u);
  EXPECT_EQ(shapes[5].kind, Kind::Text);
  EXPECT_EQ(shapes[5].text, "OK");
  EXPECT_EQ(shapes[5].textSize, 32);
}

TEST(PictureDescriptionTest, AFaultyDescriptionIsRefusedWithItsPlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The expected texts are fragments of the message. A list at the top level and an object that is
  // never closed give the same message. Shapes are counted from 0, so the unknown "star" after a
  // good rectangle is reported as shape 1. The width 1e30 still fits a float, yet it must be
  // refused as out of range.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"size\": [280, 80]", "not a JSON object"},
      {R"({"shapes": []})", "expected \"size\""},
      {R"({"size": [0, 80]})", "1 to 4096 pixels"},
      {R"({"size": [10, 10], "background": [2, 0, 0]})", "colour channels are 0..1"},
      {R"({"size": [10, 10], "shapes": {}})", "expected \"shapes\" to be a list"},
      {R"({"size": [10, 10], "shapes": [{"rect": [0, 0, 5, 5]}, {"star": [1, 2]}]})", "shape 1: expected one of"},
      {R"({"size": [10, 10], "shapes": [{"rect": [0, 0, -5, 5]}]})", "shape 0: \"rect\" has a negative size"},
      {R"({"size": [10, 10], "shapes": [{"circle": [1, 2]}]})", "shape 0: expected \"circle\" to be a list of 3"},
      {R"({"size": [10, 10], "shapes": [{"polygon": [[0, 0], [1, 1]]}]})", "shape 0: expected \"polygon\" to list 3"},
      {R"({"size": [10, 10], "shapes": [{"rect": [0, 0, 5, 5], "color": "red"}]})", "shape 0: expected \"color\""},
      {R"({"size": [10, 10], "shapes": [{"text": 5}]})", "shape 0: expected \"text\" to be a text"},
      {R"({"size": [10, 10], "shapes": [{"line": [0, 0, 1, 1], "width": 1e30}]})", "\"width\" is out of range"},
  };
  for (const Case& c : cases) {
    // Names the JSON text in a failure, since the cases share the same two checks.
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(PictureDescription::Parse("faulty", c.json, error));
    // Searching for the fragment leaves the rest of the wording free to change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sdl
