#include "engine/physics/LayerMaskReader.h"

#include <cstdint>

#include "engine/physics/LayerTable.h"

namespace engine {
namespace {

// The layer's index, or -1. Unlike LayerTable::NameToLayer it writes no log line: a scene file's
// unknown name is reported once, through the scene error that names the file and field.
int FindLayer(std::string_view name) {
  const LayerTable& table = LayerTable::Project();
  for (int layer = 0; layer < LayerTable::kLayerCount; ++layer) {
    if (!name.empty() && table.LayerToName(layer) == name) return layer;
  }
  return -1;
}

bool ReadBits(const FieldInput& input, LayerMask& out) {
  const SceneJson& value = input.value;
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX) {
    out = LayerMask(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
    return true;
  }
  if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= UINT32_MAX) {
    // A negative number is the two's-complement bit pattern: -1 sets every bit.
    out = LayerMask(static_cast<std::uint32_t>(static_cast<std::int32_t>(value.get<std::int64_t>())));
    return true;
  }
  return field_detail::Fail(input, "expected a list of layer names or a whole number of 32 bits");
}

}  // namespace

bool FieldReader<LayerMask>::Read(const FieldInput& input, LayerMask& out) {
  const SceneJson& value = input.value;
  if (!value.is_array()) return ReadBits(input, out);
  LayerMask mask;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) {
      return field_detail::Fail(input, "item " + std::to_string(i) + ": expected a layer name");
    }
    const std::string& name = value[i].get_ref<const std::string&>();
    const int layer = FindLayer(name);
    if (layer < 0) return field_detail::Fail(input, "item " + std::to_string(i) + ": no layer is named \"" + name + "\"");
    mask = mask | LayerMask::Of(layer);
  }
  out = mask;
  return true;
}

}  // namespace engine
