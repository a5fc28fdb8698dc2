/*
 * Turns the JSON text of a picture into a PictureDescription or into one error message. Parse
 * reads the size, the background and the shapes in that order, and ReadKind fills in the fields
 * that belong to a shape's kind. The reads share one Reader, which refers to the caller's error
 * string; that string being empty is the sole record that nothing has failed. Reads return false
 * on a fault so that && chains stop, and Parse asks failed() between its steps.
 */
#include "sdl/gl/PictureDescription.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace sdl {
namespace {

using Json = nlohmann::json;

// Reads the parts of one description; the first fault sets `error` and every later read fails.
class Reader {
 public:
  explicit Reader(std::string& error) : error_(error) {}

  bool failed() const { return !error_.empty(); }
  // Keeps the first message, which names the cause, and returns false so that a caller can return
  // the result directly.
  bool Fail(const std::string& reason) {
    if (error_.empty()) error_ = context_ + reason;
    return false;
  }
  // The context is put before later messages, as in "shape 3: ". It is empty while the size and
  // background are read.
  void SetContext(std::string context) { context_ = std::move(context); }

  bool Number(const Json& value, const char* what, float& out) {
    if (!value.is_number()) return Fail(std::string("expected \"") + what + "\" to be a number");
    const double wide = value.get<double>();
    // The limit is checked on the double, before narrowing. 1e6 itself passes.
    if (!std::isfinite(wide) || std::abs(wide) > 1e6) return Fail(std::string("\"") + what + "\" is out of range");
    out = static_cast<float>(wide);
    return true;
  }
  // Demands exactly `count` entries, and `out` must have room for them. After a fault the entries
  // before the bad one are already written.
  bool Numbers(const Json& value, const char* what, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
      return Fail(std::string("expected \"") + what + "\" to be a list of " + std::to_string(count) + " numbers");
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (!Number(value[i], what, out[i])) return false;
    }
    return true;
  }
  bool Colour(const Json& value, const char* what, engine::Color& out) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
      return Fail(std::string("expected \"") + what + "\" to be [r, g, b] or [r, g, b, a]");
    }
    // Alpha stays 1 when the list has three channels. `out` is assigned only once all channels
    // have passed.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!Number(value[i], what, channels[i])) return false;
      if (channels[i] < 0 || channels[i] > 1) return Fail(std::string("\"") + what + "\": colour channels are 0..1");
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  bool Point(const Json& value, const char* what, engine::Vector2& out) {
    float xy[2];
    if (!Numbers(value, what, 2, xy)) return false;
    out = {xy[0], xy[1]};
    return true;
  }

 private:
  std::string& error_;
  std::string context_;
};

// A missing key leaves `out` at its default and counts as success. The contains() test must come
// first, because operator[] on a const object requires the key to exist.
bool ReadOptional(Reader& reader, const Json& shapeJson, const char* key, float& out) {
  return !shapeJson.contains(key) || reader.Number(shapeJson[key], key, out);
}

bool ReadBox(Reader& reader, const Json& value, const char* what, PictureShape& shape) {
  float box[4];
  if (!reader.Numbers(value, what, 4, box)) return false;
  shape.position = {box[0], box[1]};
  shape.size = {box[2], box[3]};
  // A zero width or height is accepted.
  if (box[2] < 0 || box[3] < 0) return reader.Fail(std::string("\"") + what + "\" has a negative size");
  return true;
}

// The first key found in this order decides the kind: a shape with both "rect" and "text" is a
// Rect and its text is ignored. The shape's colour must have been read before this call, since a
// gradient copies it.
bool ReadKind(Reader& reader, const Json& shapeJson, PictureShape& shape) {
  if (shapeJson.contains("rect")) {
    shape.kind = PictureShape::Kind::Rect;
    return ReadBox(reader, shapeJson["rect"], "rect", shape) && ReadOptional(reader, shapeJson, "radius", shape.radius);
  }
  if (shapeJson.contains("gradient")) {
    shape.kind = PictureShape::Kind::Gradient;
    // Without "bottom" both ends have the same colour. Setting this first lets the optional read
    // below replace it.
    shape.bottomColor = shape.color;
    return ReadBox(reader, shapeJson["gradient"], "gradient", shape) && ReadOptional(reader, shapeJson, "radius", shape.radius) &&
           (!shapeJson.contains("bottom") || reader.Colour(shapeJson["bottom"], "bottom", shape.bottomColor));
  }
  if (shapeJson.contains("circle")) {
    shape.kind = PictureShape::Kind::Circle;
    float circle[3];
    if (!reader.Numbers(shapeJson["circle"], "circle", 3, circle)) return false;
    shape.center = {circle[0], circle[1]};
    shape.radius = circle[2];
    return true;
  }
  if (shapeJson.contains("line")) {
    shape.kind = PictureShape::Kind::Line;
    float ends[4];
    if (!reader.Numbers(shapeJson["line"], "line", 4, ends)) return false;
    shape.from = {ends[0], ends[1]};
    shape.to = {ends[2], ends[3]};
    return ReadOptional(reader, shapeJson, "width", shape.width);
  }
  if (shapeJson.contains("polygon")) {
    shape.kind = PictureShape::Kind::Polygon;
    const Json& corners = shapeJson["polygon"];
    if (!corners.is_array() || corners.size() < 3) {
      return reader.Fail("expected \"polygon\" to list 3 or more [x, y] corners");
    }
    for (const Json& corner : corners) {
      engine::Vector2 point;
      if (!reader.Point(corner, "polygon", point)) return false;
      // Corners keep the order of the list, which is the order in which they are joined.
      shape.points.push_back(point);
    }
    return true;
  }
  if (shapeJson.contains("text")) {
    shape.kind = PictureShape::Kind::Text;
    if (!shapeJson["text"].is_string()) return reader.Fail("expected \"text\" to be a text");
    shape.text = shapeJson["text"].get<std::string>();
    return (!shapeJson.contains("at") || reader.Point(shapeJson["at"], "at", shape.center)) &&
           ReadOptional(reader, shapeJson, "size", shape.textSize);
  }
  return reader.Fail("expected one of \"rect\", \"gradient\", \"circle\", \"line\", \"polygon\", \"text\"");
}

}  // namespace

std::optional<PictureDescription> PictureDescription::Parse(std::string name, const std::string& json,
                                                            std::string& error) {
  // Reader takes a non-empty string for a failure, so a message left from an earlier call would
  // make this one fail.
  error.clear();
  // The false turns off exceptions: malformed text gives a discarded value, tested next.
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Reader reader(error);
  PictureDescription picture;
  picture.name = std::move(name);

  // Stays 0 by 0 when "size" is absent, so the conversions to int below have defined values even
  // after a fault.
  float size[2] = {0, 0};
  if (!document.contains("size")) {
    reader.Fail("expected \"size\": [width, height]");
  } else if (reader.Numbers(document["size"], "size", 2, size) &&
             !(size[0] >= 1 && size[1] >= 1 && size[0] <= kMaxSide && size[1] <= kMaxSide)) {
    reader.Fail("\"size\" must be 1 to " + std::to_string(kMaxSide) + " pixels a side");
  }
  // Drops fractions: 280.7 becomes 280. The limits were checked before this, so 0.5 is refused
  // rather than rounded to 0, and 4096.5 is refused too.
  picture.width = static_cast<int>(size[0]);
  picture.height = static_cast<int>(size[1]);
  if (!reader.failed() && document.contains("background")) {
    reader.Colour(document["background"], "background", picture.background);
  }

  // A picture without "shapes" is valid and consists of its background alone.
  const Json shapes = document.contains("shapes") ? document["shapes"] : Json::array();
  if (!reader.failed() && !shapes.is_array()) reader.Fail("expected \"shapes\" to be a list");
  // Stops at the first faulty shape. The index in messages counts from 0.
  for (std::size_t i = 0; !reader.failed() && i < shapes.size(); ++i) {
    reader.SetContext("shape " + std::to_string(i) + ": ");
    const Json& shapeJson = shapes[i];
    PictureShape shape;
    if (!shapeJson.is_object()) {
      reader.Fail("expected an object");
    } else if ((!shapeJson.contains("color") || reader.Colour(shapeJson["color"], "color", shape.color)) &&
               ReadKind(reader, shapeJson, shape) && ReadOptional(reader, shapeJson, "outline", shape.outline)) {
      // Reached only when the colour, the kind and the outline were all read, in that order. The
      // list keeps the file's order, which is the painting order.
      picture.shapes.push_back(std::move(shape));
    }
  }
  // One fault anywhere discards the whole picture, including the shapes already read.
  if (reader.failed()) return std::nullopt;
  return picture;
}

}  // namespace sdl
