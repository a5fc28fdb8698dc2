#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "sdl/gl/GlMesh.h"
#include "sdl/gl/GlProgram.h"
#include "sdl/gl/Matrix4.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace sdl {

class PictureTextures;

// Draws the world's shapes as the active camera sees them: lit by a hemisphere of sky and ground
// light, the sun (the first directional light) with its shadows, and up to kMaxPointLights point
// lights, fading into the background colour with distance.
class WorldPass {
 public:
  static constexpr int kMaxPointLights = 4;
  static constexpr int kShadowMapSize = 2048;
  // Shadows are drawn this far from the camera.
  static constexpr float kShadowDistance = 40;

  // Null, with a log line, when a shader does not build or the shadow map cannot be made.
  static std::unique_ptr<WorldPass> Create();
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Draws into the bound framebuffer of `width` by `height` pixels, whose colour and depth are
  // already cleared.
  void Draw(const engine::World& world, const engine::Camera& camera, int width, int height, PictureTextures& textures);

 private:
  struct Item {
    Matrix4 model;
    std::array<float, 9> normalMatrix;
    engine::Color color;
    GLuint texture;
    engine::Vector2 tiling;
    const GlMesh* mesh;
    bool castsShadow;
    float distance;
  };
  struct PointLight {
    engine::Vector3 position;
    engine::Vector3 color;
    float range;
  };
  struct Sun {
    engine::Vector3 direction;
    engine::Vector3 color;
  };

  // One lit program per combination of a sun (or none) and 0 to kMaxPointLights point lights.
  using LitPrograms = std::array<std::unique_ptr<GlProgram>, 2 * (kMaxPointLights + 1)>;
  static std::size_t LitIndex(bool sun, std::size_t pointLights) {
    return (sun ? kMaxPointLights + 1 : 0) + pointLights;
  }

  WorldPass(LitPrograms lit, std::unique_ptr<GlProgram> depth);
  void Collect(const engine::GameObject& object, const Matrix4& parent, PictureTextures& textures);
  void AddItem(const Matrix4& model, engine::Color color, GLuint texture, engine::Vector2 tiling, const GlMesh& mesh,
               bool castsShadow);
  Matrix4 ShadowViewProjection(const engine::Camera& camera, float aspect) const;
  void DrawShadows(const Matrix4& lightViewProjection);
  void DrawLit(const engine::Camera& camera, const Matrix4& viewProjection, const Matrix4& lightViewProjection);

  LitPrograms lit_;
  std::unique_ptr<GlProgram> depth_;
  GlMesh box_{MeshData::Box()};
  GlMesh sphere_{MeshData::Sphere(16, 10)};
  GlMesh cylinder_{MeshData::Cylinder(20)};
  GlMesh plane_{MeshData::Plane()};
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint worldSampler_ = 0;

  std::vector<Item> items_;
  std::vector<PointLight> pointLights_;
  bool hasSun_ = false;
  Sun sun_{};
};

}  // namespace sdl
