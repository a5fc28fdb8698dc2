#pragma once

#include "sdl/gl/Gl.h"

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
#include "sdl/gl/ShadowCache.h"

namespace engine {
struct Atmosphere;
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace sdl {

class PictureTextures;

// Draws the world's shapes as the active camera sees them: lit by a hemisphere of sky and ground
// light, the sun (the first directional light) with its shadows, and up to kMaxPointLights point
// lights, fading into the atmosphere's fog with distance, in front of its sky gradient when it has
// one. Shapes that share a mesh and a texture go to the GPU as one instanced draw.
class WorldPass {
 public:
  static constexpr int kMaxPointLights = 4;
  static constexpr int kShadowMapSize = 1024;
  // Shadows are drawn this far from the camera.
  static constexpr float kShadowDistance = 40;

  // Null, with a log line, when a shader does not build or the shadow map cannot be made.
  static std::unique_ptr<WorldPass> Create();
  ~WorldPass();
  WorldPass(const WorldPass&) = delete;
  WorldPass& operator=(const WorldPass&) = delete;

  // Draws into the bound framebuffer of `width` by `height` pixels, whose colour and depth are
  // already cleared.
  void Draw(const engine::World& world, const engine::Camera& camera, const engine::Atmosphere& atmosphere, int width,
            int height, PictureTextures& textures);

 private:
  // A round shape's meshes: the fine one for shapes large on the screen, the coarse one for small
  // or distant shapes and for the shadow map, where the curve is not seen.
  struct MeshPair {
    const GlMesh* fine;
    const GlMesh* coarse;
  };
  // Which shape an item draws, and which of its pieces (a capsule has three).
  struct Part {
    const void* owner;
    int index;
  };
  struct Item {
    MeshInstance instance;
    GLuint texture;
    MeshPair meshes;
    bool castsShadow;
    engine::Vector3 center;
    float radius;
    Part part;
  };
  // One item's place in a draw's order.
  struct Placement {
    const GlMesh* mesh;
    GLuint texture;
    float distance;
    std::size_t item;
  };
  // Items next to each other in the instance buffer that share a mesh and a texture.
  struct Run {
    const GlMesh* mesh;
    GLuint texture;
    std::size_t first;
    GLsizei count;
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

  WorldPass(LitPrograms lit, std::unique_ptr<GlProgram> depth, std::unique_ptr<GlProgram> sky);
  void Collect(const engine::GameObject& object, const Matrix4& parent, PictureTextures& textures);
  void AddItem(Part part, const Matrix4& model, engine::Color color, GLuint texture, engine::Vector2 tiling,
               MeshPair meshes, bool castsShadow);
  // Chooses what each pass draws and with which mesh, orders it into runs and uploads their
  // instances.
  void Batch(const engine::Camera& camera, const Matrix4& viewProjection, const Matrix4* lightViewProjection);
  // The casters that stand still go into the kept shadow map (when it is redrawn), the rest into
  // this frame's runs.
  void BatchShadows(const Matrix4& lightViewProjection);
  void AddRuns(std::vector<Placement>& draws, std::vector<Run>& runs);
  Matrix4 ShadowViewProjection(const engine::Camera& camera, float aspect) const;
  void DrawShadows(const Matrix4& lightViewProjection);
  void DrawLit(const engine::Camera& camera, const engine::Atmosphere& atmosphere, const Matrix4& viewProjection,
               const Matrix4& lightViewProjection);
  void DrawSky(const engine::Camera& camera, const engine::Atmosphere& atmosphere, float aspect);

  LitPrograms lit_;
  std::unique_ptr<GlProgram> depth_;
  std::unique_ptr<GlProgram> sky_;
  GlMesh box_{MeshData::Box()};
  GlMesh sphere_{MeshData::Sphere(16, 10)};
  GlMesh coarseSphere_{MeshData::Sphere(8, 6)};
  GlMesh cylinder_{MeshData::Cylinder(20)};
  GlMesh coarseCylinder_{MeshData::Cylinder(10)};
  GlMesh dome_{MeshData::Dome(16, 5)};
  GlMesh coarseDome_{MeshData::Dome(8, 3)};
  GlMesh tube_{MeshData::Tube(16)};
  GlMesh coarseTube_{MeshData::Tube(8)};
  GlMesh plane_{MeshData::Plane()};
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint keptShadowFramebuffer_ = 0;
  GLuint keptShadowTexture_ = 0;
  // The map the lit shapes read this frame: the kept one alone when nothing moves.
  GLuint drawnShadowTexture_ = 0;
  GLuint worldSampler_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint skyVertexArray_ = 0;

  std::vector<Item> items_;
  std::vector<Placement> placements_;
  std::vector<MeshInstance> instances_;
  std::vector<Run> litRuns_;
  std::vector<Run> shadowRuns_;
  std::vector<Run> keptShadowRuns_;
  ShadowCache shadowCache_;
  std::vector<ShadowCache::Caster> casters_;
  std::vector<std::size_t> casterItems_;
  std::vector<bool> keptCasters_;
  bool redrawKeptShadows_ = false;
  std::vector<PointLight> pointLights_;
  bool hasSun_ = false;
  Sun sun_{};
};

}  // namespace sdl
