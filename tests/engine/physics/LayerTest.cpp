/*
 * Pins the numbering of layers that masks rely on, in the project's shared table and in a fresh
 * table of its own. Failed lookups and refused names log a line and return a harmless value, and
 * the tests check both.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerTable.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

TEST(LayerTest, TheProjectTableNamesDefaultAndEnemy) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Default"}).value(), (1u << 8) | 1u);
  EXPECT_EQ(LayerTable::Project().LayerToName(8), "Enemy");
}

TEST(LayerTest, AnUnknownNameLogsAndGivesNoLayer) {
  LogCapture log;
  EXPECT_EQ(LayerMask::NameToLayer("Enemies"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Enemy", "Enemies", ""}), LayerMask::Of(8));
  // One line from NameToLayer and two from GetMask, which skips its bad names and keeps the bit
  // for Enemy.
  EXPECT_EQ(log.Count("no layer is named"), 3);
}

TEST(LayerTest, MasksHoldOnlyLayersZeroToThirtyOne) {
  EXPECT_TRUE(LayerMask::All().Contains(31));
  EXPECT_FALSE(LayerMask::All().Contains(32));
  EXPECT_FALSE(LayerMask::All().Contains(-1));
  // Forty is past the mask's 32 bits and gives the empty mask; a plain shift that far would be
  // undefined in C++.
  EXPECT_EQ(LayerMask::Of(40), LayerMask());
  EXPECT_FALSE((~LayerMask::Of(3)).Contains(3));
  EXPECT_TRUE((LayerMask::Of(3) | LayerMask::Of(5)).Contains(5));
}

TEST(LayerTest, NamingALayerRefusesBadIndexesEmptyNamesAndTakenNames) {
  LayerTable table;
  LogCapture log;
  EXPECT_TRUE(table.SetName(9, "Cover"));
  EXPECT_EQ(table.NameToLayer("Cover"), 9);
  EXPECT_TRUE(table.SetName(9, "Cover")) << "naming a layer again as it is changes nothing";
  EXPECT_FALSE(table.SetName(32, "Far"));
  EXPECT_FALSE(table.SetName(10, ""));
  // A new table already has Enemy on layer 8, so the name is taken.
  EXPECT_FALSE(table.SetName(10, "Enemy"));
  // Three refusals; repeating "Cover" on its own layer is silent.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(table.LayerToName(10), "");
  EXPECT_EQ(table.LayerToName(-3), "");
}

}  // namespace
}  // namespace engine
