/*
 * Checks how a layer mask field is read from a scene file. Read wraps a piece of JSON in a
 * one-object scene, parses and builds it, and returns the mask that reached the component or keeps
 * the error. One table lists accepted forms with their bits, the other lists refused forms with
 * the message expected for each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerMaskReader.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "tests/engine/loading/SceneFixture.h"

namespace engine {
namespace {

// A component with a mask, as a gun or a grenade has one.
class Scanner : public Component {
 public:
  // Ties the JSON key "mask" to the setter, which is how the builder hands over the value.
  static void Describe(ComponentType::Builder& type) { type.Field<&Scanner::SetMask>("mask"); }
  void SetMask(LayerMask value) { mask = value; }
  // A start value that none of the cases expects, so a field that was not set cannot pass for one
  // that was.
  LayerMask mask = LayerMask(0xABCDu);
};

class LayerMaskFieldTest : public ::testing::Test {
 protected:
  // The scene names its component by type, so the type has to be registered before Read builds
  // anything.
  LayerMaskFieldTest() { content.components().Register<Scanner>(); }

  // The mask the file sets on the scanner of object "Eye", or nothing with the error in `error`.
  std::optional<LayerMask> Read(const std::string& maskJson) {
    SceneJson document;
    // The argument is pasted in as raw JSON, so a case can supply a list, a number, a string or
    // null.
    if (!ParseJson(R"({"objects": [{"name": "Eye", "components": [{"type": "Scanner", "mask": )" + maskJson + "}]}]}",
                   document, error)) {
      return std::nullopt;
    }
    SceneBuilder builder(content, "range.json", std::move(document));
    builder.Run();
    // Replaces the error of an earlier call, so the message checked belongs to the latest scene.
    error = builder.error();
    if (builder.failed()) return std::nullopt;
    // Returns a copy of the mask, so the result does not depend on the built object staying alive.
    return builder.TakeRoots().front()->GetComponent<Scanner>()->mask;
  }

  testing::ContentFolder folder;
  ContentLibrary content{folder.root()};
  SceneError error;
  LogCapture log;
};

struct MaskCase {
  const char* json;
  std::uint32_t bits;
};

// The project's table names layer 0 "Default" and layer 8 "Enemy".
TEST_F(LayerMaskFieldTest, AMaskIsAListOfLayerNamesOrItsBitsAsAWholeNumber) {
  // Each name sets the bit of its layer: Default is 1 << 0 and Enemy 1 << 8, together 0x101. Bits
  // are combined, not added, so naming Enemy twice stays 0x100. A negative number is taken as its
  // 32-bit pattern, which makes -1 all ones.
  const MaskCase cases[] = {
      {R"(["Default", "Enemy"])", 0x101u},
      {R"(["Enemy"])", 0x100u},
      {R"(["Enemy", "Enemy"])", 0x100u},
      {"[]", 0},
      {"5", 5},
      {"0", 0},
      {"4294967295", 0xFFFFFFFFu},
      {"-1", 0xFFFFFFFFu},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.json);
    const auto mask = Read(c.json);
    ASSERT_TRUE(mask) << error.Describe();
    EXPECT_EQ(mask->value(), c.bits);
  }
}

struct RefusedCase {
  const char* json;
  const char* expected;
};

TEST_F(LayerMaskFieldTest, AnUnknownLayerOrAValueOfTheWrongKindRefusesTheFileNamingObjectAndField) {
  // Items count from 0, so a bad second name is item 1. A number inside a list is refused even
  // though a bare number is a mask. The two large numbers lie just outside 32 bits, one above
  // 4294967295 and one below -2147483648.
  const RefusedCase cases[] = {
      {R"(["Default", "Enemies"])", "item 1: no layer is named \"Enemies\""},
      {R"([""])", "item 0: no layer is named \"\""},
      {"[8]", "item 0: expected a layer name"},
      {R"("Enemy")", "expected a list of layer names or a whole number of 32 bits"},
      {"1.5", "expected a list of layer names or a whole number of 32 bits"},
      {"4294967296", "expected a list of layer names or a whole number of 32 bits"},
      {"-2147483649", "expected a list of layer names or a whole number of 32 bits"},
      {"null", "expected a list of layer names or a whole number of 32 bits"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_FALSE(Read(c.json));
    const std::string described = error.Describe();
    // File, place and reason are looked for separately, so the wording between them is free to
    // change.
    EXPECT_NE(described.find("range.json"), std::string::npos) << described;
    EXPECT_NE(described.find("object \"Eye\", field \"Scanner.mask\""), std::string::npos) << described;
    EXPECT_NE(described.find(c.expected), std::string::npos) << described;
  }
}

}  // namespace
}  // namespace engine
