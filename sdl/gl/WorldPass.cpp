/*
 * Draws the scene of one frame: the sun's shadow map, then the lit shapes, then the sky. Collect
 * walks the object tree and gathers items, point lights and the sun. Batch culls the items, sorts
 * them into runs that share a mesh and texture, and uploads the instances of all passes in one
 * buffer. DrawShadows, DrawLit and DrawSky then only read what was gathered. Runs refer to
 * instances by index, so the buffer is uploaded after the last run is built, and the shadow map
 * must be finished before the lit shapes sample it.
 */
#include "sdl/gl/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Atmosphere.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ShapeRenderer.h"
#include "sdl/gl/PictureTextures.h"
#include "sdl/gl/ViewVolume.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Light from the sky above and bounced off the ground below, so that faces turned away from the
// sun keep their shape instead of going flat black.
constexpr Vector3 kSkyAmbient{0.40f, 0.44f, 0.52f};
// The shader blends the two by the normal's y: a face pointing up gets the sky value, one pointing
// down gets this, and a wall gets the mean, (0.31, 0.32, 0.35).
constexpr Vector3 kGroundAmbient{0.22f, 0.20f, 0.18f};
// How far behind the shadowed region a caster may stand and still cast into it.
constexpr float kCasterReach = 60;
// A marker in place of a distance for items that cast no shadow. AddRuns compares for equality
// with it, so it has to stay beyond any real distance.
constexpr float kGroundLast = 1e30f;
// A round shape whose bounding sphere spans less than this share of the view's height (about 24
// pixels of 720) is drawn with the coarse mesh: its facets are then a pixel or two.
constexpr float kCoarseShare = 1.0f / 30;

// A matrix attribute takes one location per column, so aModel fills 3 to 6 and aNormalMatrix 7 to
// 9. The instance attributes set up for the meshes must use the same numbers. The colour is flat
// because it is the same across an instance.
const char* const kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec2 aTiling;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform mat4 uLightSpace;
uniform float uShadowTexel;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vFog;
out vec3 vShadow;
flat out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMatrix * aNormal;
  vUv = aUv * aTiling;
  vColor = aColor;
  // Per vertex: the fog changes slowly across a triangle, and the software renderer's time goes
  // on the pixels.
  vFog = 1.0 - exp(-uFogDensity * length(world.xyz - uCameraPosition));
  // The sun's view is orthographic, so its coordinates are linear across a triangle and need no
  // work per pixel. Moving the point out along its normal by a texel or two keeps lit faces from
  // shadowing themselves.
  vShadow = (uLightSpace * vec4(world.xyz + normalize(vNormal) * uShadowTexel * 1.5, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

// Built once per combination of a sun and a number of point lights (SUN and POINT_LIGHTS are
// defined before it): the software renderer runs both sides of a branch and every turn of a loop
// it cannot count, so each variant holds only the light it has.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vFog;
in vec3 vShadow;
flat in vec4 vColor;
uniform sampler2D uAlbedo;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
#if SUN
uniform sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#endif
#if POINT_LIGHTS > 0
uniform vec3 uPointPosition[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
uniform float uPointRange[POINT_LIGHTS];
#endif
out vec4 fragColor;

#if SUN
float SunVisibility() {
  // One lookup: the map's linear comparison already blends the four texels around the point.
  // Beyond the map's edges everything is lit.
  if (any(lessThan(vShadow.xy, vec2(0.0))) || any(greaterThan(vShadow.xy, vec2(1.0)))) return 1.0;
  return texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
}
#endif

void main() {
  vec3 normal = normalize(vNormal);
  vec4 albedo = texture(uAlbedo, vUv) * vColor;
  vec3 light = mix(uGroundAmbient, uSkyAmbient, normal.y * 0.5 + 0.5);
#if SUN
  light += uSunColor * max(dot(normal, uSunDirection), 0.0) * SunVisibility();
#endif
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 toLight = uPointPosition[i] - vWorld;
    float distance = length(toLight);
    float fade = clamp(1.0 - distance / uPointRange[i], 0.0, 1.0);
    light += uPointColor[i] * max(dot(normal, toLight / max(distance, 1e-4)), 0.0) * fade * fade;
  }
#endif
  fragColor = vec4(mix(albedo.rgb * light, uFogColor, vFog), 1.0);
}
)";

// aPosition and aModel keep the locations they have in the lit shader, so the same meshes and
// instance buffer serve both passes.
const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// One triangle over the whole screen at the far plane, drawn after the shapes so that only the
// pixels they leave are shaded. The ray through each corner is interpolated, which is exact for
// directions.
const char* const kSkyVertex = R"(uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vRay;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vRay = uForward + corner.x * uRight + corner.y * uUp;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The height is the sine of the ray's elevation: 0 at the horizon and below it, 0.5 at 30 degrees
// up, 1 straight overhead.
const char* const kSkyFragment = R"(in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
  float height = max(vRay.y * inversesqrt(dot(vRay, vRay)), 0.0);
  fragColor = vec4(mix(uHorizon, uZenith, height), 1.0);
}
)";

// Nothing to output: the framebuffer has no colour attachment, and depth is written without the
// shader's help.
const char* const kDepthFragment = R"(void main() {}
)";

// A half turn about x: the lower end of a capsule is its upper dome turned over.
const Quaternion kUpsideDown{1, 0, 0, 0};

Matrix4 Scaling(Vector3 scale) { return Matrix4::TranslationRotationScale({}, Quaternion::Identity(), scale); }
// A depth texture for the sun's view, read by comparison, and the framebuffer that draws into it.
GLuint MakeShadowMap(GLuint& framebuffer) {
  // The caller owns both the returned texture and the framebuffer. The framebuffer is left bound,
  // so the caller has to bind its own again.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL_UNSIGNED_INT: the one type OpenGL ES (WebGL2) takes for a 24-bit depth texture.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, WorldPass::kShadowMapSize, WorldPass::kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Points beyond the map are lit: the shader tests for them (OpenGL ES has no border colour).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup now compares instead of returning the depth: it gives 1 where the point is no farther
  // from the sun than the stored surface, and 0 where it lies behind it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // Older desktop OpenGL calls a framebuffer incomplete when its draw or read buffer names an
  // attachment that does not exist, so both are set to none.
  const GLenum noColour = GL_NONE;
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  return texture;
}

// Leaves the tested framebuffer bound; Create binds 0 again on both of its ways out.
bool Complete(GLuint framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Vector3 Rgb(Color color, float intensity) { return Vector3{color.r, color.g, color.b} * intensity; }

void SetVector(GLint location, Vector3 value) { glUniform3f(location, value.x, value.y, value.z); }
void SetRgb(GLint location, Color color) { glUniform3f(location, color.r, color.g, color.b); }

// Packs one draw's data into the plain arrays that the instance buffer holds. The normal matrix is
// worked out here once per instance, so the vertex shader need not derive it for each vertex.
MeshInstance Instance(const Matrix4& model, Color color, engine::Vector2 tiling) {
  MeshInstance instance{};
  std::copy(model.m.begin(), model.m.end(), instance.model);
  const std::array<float, 9> normal = model.NormalMatrix();
  std::copy(normal.begin(), normal.end(), instance.normalMatrix);
  const float rgba[4] = {color.r, color.g, color.b, color.a};
  std::copy(std::begin(rgba), std::end(rgba), instance.color);
  instance.tiling[0] = tiling.x;
  instance.tiling[1] = tiling.y;
  return instance;
}

}  // namespace

// Builds a lit program for each combination of sun and point light count, from none up to
// kMaxPointLights. Collect never gathers more lights than that, so DrawLit finds a program for any
// scene. Null as soon as one program or framebuffer fails.
std::unique_ptr<WorldPass> WorldPass::Create() {
  LitPrograms lit;
  for (const bool sun : {false, true}) {
    for (std::size_t points = 0; points <= kMaxPointLights; ++points) {
      // With a sun and two point lights the source begins with "#define SUN 1" and "#define
      // POINT_LIGHTS 2".
      const std::string fragment = "#define SUN " + std::to_string(sun ? 1 : 0) +
                                   "\n#define POINT_LIGHTS " + std::to_string(points) + "\n" + kLitFragment;
      lit[LitIndex(sun, points)] = GlProgram::Build("lit shapes", kLitVertex, fragment.c_str());
      if (!lit[LitIndex(sun, points)]) return nullptr;
    }
  }
  auto depth = GlProgram::Build("shadow depth", kDepthVertex, kDepthFragment);
  auto sky = GlProgram::Build("sky", kSkyVertex, kSkyFragment);
  if (!depth || !sky) return nullptr;
  std::unique_ptr<WorldPass> pass(new WorldPass(std::move(lit), std::move(depth), std::move(sky)));
  // The constructor has made the framebuffers but cannot report a failure, so they are tested
  // here; returning null lets the destructor free what was made.
  if (!Complete(pass->shadowFramebuffer_) || !Complete(pass->keptShadowFramebuffer_)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    engine::log::Error("the shadow map framebuffer could not be made");
    return nullptr;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pass;
}

WorldPass::WorldPass(LitPrograms lit, std::unique_ptr<GlProgram> depth, std::unique_ptr<GlProgram> sky)
    : lit_(std::move(lit)), depth_(std::move(depth)), sky_(std::move(sky)) {
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &skyVertexArray_);
  shadowTexture_ = MakeShadowMap(shadowFramebuffer_);
  keptShadowTexture_ = MakeShadowMap(keptShadowFramebuffer_);

  glGenSamplers(1, &worldSampler_);
  // Reads from one mipmap level only, which takes four texels instead of the eight that blending
  // two levels would.
  glSamplerParameteri(worldSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating lets a tiling above 1 show the picture several times across a face.
  glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(worldSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // These values stay the same from frame to frame, and each program keeps its own copy, so they
  // are set once in each. Units 0 and 1 are the ones DrawLit binds.
  for (const auto& program : lit_) {
    glUseProgram(program->id());
    glUniform1i(program->Uniform("uAlbedo"), 0);
    glUniform1i(program->Uniform("uShadowMap"), 1);
    glUniform3f(program->Uniform("uSkyAmbient"), kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
    glUniform3f(program->Uniform("uGroundAmbient"), kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
  }
}

WorldPass::~WorldPass() {
  glDeleteVertexArrays(1, &skyVertexArray_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteSamplers(1, &worldSampler_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &keptShadowFramebuffer_);
  glDeleteTextures(1, &keptShadowTexture_);
}

void WorldPass::Draw(const engine::World& world, const engine::Camera& camera, const engine::Atmosphere& atmosphere,
                     int width, int height, PictureTextures& textures) {
  // The lists are built anew each frame; clearing them keeps their storage.
  items_.clear();
  pointLights_.clear();
  hasSun_ = false;
  for (const auto& root : world.roots()) Collect(*root, Matrix4::Identity(), textures);

  // A height of 0 counts as 1, which avoids a division by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const engine::Transform& eye = camera.transform();
  const Matrix4 viewProjection =
      Matrix4::Perspective(camera.fieldOfView(), aspect, camera.nearClipPlane(), camera.farClipPlane()) *
      Matrix4::View(eye.position(), eye.rotation());
  // Without a sun the identity only fills the argument; Batch is told by a null pointer that there
  // are no shadows to prepare.
  const Matrix4 lightViewProjection = hasSun_ ? ShadowViewProjection(camera, aspect) : Matrix4::Identity();
  Batch(camera, viewProjection, hasSun_ ? &lightViewProjection : nullptr);
  if (hasSun_) {
    // The caller may be drawing into a framebuffer other than 0. DrawShadows binds its own, so the
    // current one is remembered and bound again.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    DrawShadows(lightViewProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }
  // DrawShadows sets the viewport to the map's size, so the screen's is set after it.
  glViewport(0, 0, width, height);
  DrawLit(camera, atmosphere, viewProjection, lightViewProjection);
  if (atmosphere.sky) DrawSky(camera, atmosphere, aspect);
}

void WorldPass::Batch(const engine::Camera& camera, const Matrix4& viewProjection, const Matrix4* lightViewProjection) {
  const Vector3 eye = camera.transform().position();
  // The view's height one metre away, times the share under which a shape is coarse.
  const float coarseBelow = kCoarseShare * 2 * std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
  instances_.clear();

  // The ground last, and within each run nearest first: llvmpipe then skips the shading of most
  // hidden fragments.
  const ViewVolume view(viewProjection);
  placements_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    // Only the lit draws are culled by the camera's view; shadow casters are chosen separately
    // from all items.
    if (!view.MayHold(item.center, item.radius)) continue;
    const float distance = engine::Distance(item.center, eye);
    // With a 60 degree view the factor is about 0.0385, so at distance 20 shapes spanning less
    // than 0.77 are coarse. Comparing without a division keeps distance 0 valid.
    const bool coarse = 2 * item.radius < coarseBelow * distance;
    placements_.push_back({coarse ? item.meshes.coarse : item.meshes.fine, item.texture,
                      item.castsShadow ? distance : kGroundLast, i});
  }
  AddRuns(placements_, litRuns_);

  if (lightViewProjection) {
    BatchShadows(*lightViewProjection);
  } else {
    // Drops the runs of an earlier frame, whose indices would not fit this frame's instances.
    keptShadowRuns_.clear();
    shadowRuns_.clear();
  }

  // One upload serves both the lit and the shadow passes, so every AddRuns call has to come before
  // it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A new store each frame: the driver need not wait for the last frame's draws to finish with it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
               GL_STREAM_DRAW);
}

// Splits the casters into those drawn into a map kept between frames and those drawn anew each
// frame, as the shadow cache decides.
void WorldPass::BatchShadows(const Matrix4& lightViewProjection) {
  const ViewVolume light(lightViewProjection);
  casters_.clear();
  casterItems_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    // Tested against the sun's volume and not the camera's: a shape out of view can still throw
    // its shadow into it.
    if (!item.castsShadow || !light.MayHold(item.center, item.radius)) continue;
    casters_.push_back({item.part.owner, item.part.index, item.meshes.coarse, item.instance.model});
    // Runs parallel to casters_: caster c was made from item casterItems_[c].
    casterItems_.push_back(i);
  }
  // Plan gets the light's matrix and this frame's casters. Its answer says whether the kept map
  // must be redrawn, and keptCasters_ holds one flag per caster, by the same index.
  redrawKeptShadows_ = shadowCache_.Plan(lightViewProjection.m, casters_, keptCasters_);
  // The map needs no texture: one run per mesh.
  for (const bool kept : {true, false}) {
    placements_.clear();
    // The kept map still holds from an earlier frame, so its casters need no instances in this
    // one.
    if (kept && !redrawKeptShadows_) {
      keptShadowRuns_.clear();
      continue;
    }
    for (std::size_t c = 0; c < casters_.size(); ++c) {
      // Texture and distance are 0 for all, so the sort groups by mesh alone. Casters use the
      // coarse mesh at any distance.
      if (keptCasters_[c] == kept) placements_.push_back({items_[casterItems_[c]].meshes.coarse, 0, 0, casterItems_[c]});
    }
    AddRuns(placements_, kept ? keptShadowRuns_ : shadowRuns_);
  }
}

// Sorts the draws, joins neighbours with the same mesh and texture into runs, and appends their
// instances in that same order. This is what lets a run be given by its first index and a count.
void WorldPass::AddRuns(std::vector<Placement>& draws, std::vector<Run>& runs) {
  std::sort(draws.begin(), draws.end(), [](const Placement& a, const Placement& b) {
    const bool aGround = a.distance == kGroundLast;
    const bool bGround = b.distance == kGroundLast;
    // Puts the ground after everything else, whatever its mesh or texture.
    if (aGround != bGround) return bGround;
    // The meshes are separate objects, and only std::less promises a consistent order for such
    // pointers.
    if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.distance < b.distance;
  });
  runs.clear();
  for (const Placement& draw : draws) {
    // Comparing with the last run is enough, since the sort has put equal meshes and textures side
    // by side.
    if (!runs.empty() && runs.back().mesh == draw.mesh && runs.back().texture == draw.texture) {
      ++runs.back().count;
    } else {
      // The instance is pushed below, so the current size is its index. Runs for the lit, kept and
      // moving draws all count from the start of the one shared list.
      runs.push_back({draw.mesh, draw.texture, instances_.size(), 1});
    }
    instances_.push_back(items_[draw.item].instance);
  }
}

void WorldPass::Collect(const engine::GameObject& object, const Matrix4& parent, PictureTextures& textures) {
  // Returning here also leaves out all children of the object.
  if (!object.activeInHierarchy() || object.destroyed()) return;
  const engine::Transform& transform = object.transform();
  // The parent's matrix comes first, so a child inherits its parent's position, rotation and
  // scale.
  const Matrix4 pose = parent * Matrix4::TranslationRotationScale(transform.localPosition(), transform.localRotation(),
                                                                  transform.localScale());
  for (const auto& component : object.components()) {
    if (component->destroyed() || !component->isActiveAndEnabled()) continue;
    if (const auto* shape = dynamic_cast<const engine::ShapeRenderer*>(component.get())) {
      const std::string& picture = shape->drawnTexture();
      const GLuint texture = picture.empty() ? textures.white() : textures.Find(picture, "texture");
      const Vector3 size = shape->size();
      const Color color = shape->drawnColor();
      const engine::Vector2 tiling = shape->textureTiling();
      switch (shape->shape()) {
        case engine::PrimitiveShape::Box:
          // The second number tells the parts of one shape apart for the shadow cache. Single-mesh
          // shapes use 0 and a capsule uses 0 to 2.
          AddItem({shape, 0}, pose * Scaling(size), color, texture, tiling, {&box_, &box_}, true);
          break;
        case engine::PrimitiveShape::Sphere:
          AddItem({shape, 0}, pose * Scaling(size), color, texture, tiling, {&sphere_, &coarseSphere_}, true);
          break;
        case engine::PrimitiveShape::Cylinder:
          AddItem({shape, 0}, pose * Scaling(size), color, texture, tiling, {&cylinder_, &coarseCylinder_}, true);
          break;
        case engine::PrimitiveShape::Plane:
          // The y scale is 1 whatever size.y holds, so a zero there cannot collapse the matrix.
          // Casting no shadow also puts the plane last in the lit draws.
          AddItem({shape, 0}, pose * Scaling({size.x, 1, size.z}), color, texture, tiling, {&plane_, &plane_}, false);
          break;
        case engine::PrimitiveShape::Capsule: {
          // An open tube between two domes whose height is half the narrower diameter: no face of
          // it lies hidden inside another, which the whole spheres and the discs of a closed
          // cylinder would.
          const float ends = std::min(size.x, size.z);
          // A size of (1, 2, 1) gives ends of 1 and a body of 1, with the domes starting at y 0.5
          // and -0.5. When the height does not exceed the ends the body is 0, the tube is left out
          // and the two domes meet in the middle.
          const float body = std::max(size.y - ends, 0.0f);
          if (body > 0) {
            AddItem({shape, 0}, pose * Scaling({size.x, body, size.z}), color, texture, tiling, {&tube_, &coarseTube_},
                    true);
          }
          const Vector3 endScale{size.x, ends, size.z};
          // The domes keep parts 1 and 2 even when there is no tube, so a part's number means the
          // same at any size.
          AddItem({shape, 1},
                  pose * Matrix4::TranslationRotationScale({0, 0.5f * body, 0}, Quaternion::Identity(), endScale),
                  color, texture, tiling, {&dome_, &coarseDome_}, true);
          AddItem({shape, 2}, pose * Matrix4::TranslationRotationScale({0, -0.5f * body, 0}, kUpsideDown, endScale),
                  color, texture, tiling, {&dome_, &coarseDome_}, true);
          break;
        }
      }
    } else if (const auto* light = dynamic_cast<const engine::Light*>(component.get())) {
      if (light->lightType() == engine::LightType::Directional) {
        // Only the first directional light met in the walk counts. Its direction is stored
        // pointing towards the sun, against the way the light travels, as the shader's dot product
        // needs.
        if (!hasSun_) {
          hasSun_ = true;
          sun_ = {(-pose.TransformDirection(Vector3::Forward())).Normalized(), Rgb(light->color(), light->intensity())};
        }
      } else if (static_cast<int>(pointLights_.size()) < kMaxPointLights) {
        // The lights kept are the first ones met in the walk, not the nearest; later ones are
        // ignored.
        pointLights_.push_back({pose.TransformPoint({}), Rgb(light->color(), light->intensity()), light->range()});
      }
    }
  }
  for (const auto& child : object.children()) Collect(*child, pose, textures);
}

void WorldPass::AddItem(Part part, const Matrix4& model, Color color, GLuint texture, engine::Vector2 tiling,
                        MeshPair meshes, bool castsShadow) {
  // Every unit shape fits in the unit cube: the sphere round the cube's image holds the shape.
  const Vector3 column[3] = {{model.at(0, 0), model.at(1, 0), model.at(2, 0)},
                             {model.at(0, 1), model.at(1, 1), model.at(2, 1)},
                             {model.at(0, 2), model.at(1, 2), model.at(2, 2)}};
  // Half the diagonal of the scaled cube: a scale of (2, 1, 2) gives 0.5 * sqrt(4 + 1 + 4) = 1.5.
  const float radius =
      0.5f * std::sqrt(column[0].SqrMagnitude() + column[1].SqrMagnitude() + column[2].SqrMagnitude());
  items_.push_back(
      {Instance(model, color, tiling), texture, meshes, castsShadow, model.TransformPoint({}), radius, part});
}

// Fits an orthographic box along the sun's direction round the near part of the camera's view. The
// box is sized by a sphere, so turning the camera changes neither its size nor the size of a
// texel.
Matrix4 WorldPass::ShadowViewProjection(const engine::Camera& camera, float aspect) const {
  // The sphere round the part of the view that gets shadows: steady as the camera turns.
  const engine::Transform& eye = camera.transform();
  const float slope = std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
  const float nearest = camera.nearClipPlane();
  // Shadows end at kShadowDistance even when the camera sees farther, so the map's texels are not
  // spread over the whole view.
  const float farthest = std::min(camera.farClipPlane(), kShadowDistance);
  Vector3 corners[8];
  Vector3 center;
  int count = 0;
  for (const float depth : {nearest, farthest}) {
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sy : {-1.0f, 1.0f}) {
        // A corner of the view in camera space, where the camera looks along +z.
        const Vector3 local{sx * slope * aspect * depth, sy * slope * depth, depth};
        corners[count] = eye.position() + eye.rotation() * local;
        center += corners[count++];
      }
    }
  }
  center = center / 8.0f;
  float radius = 0;
  for (const Vector3& corner : corners) radius = std::max(radius, engine::Distance(corner, center));
  // Rounding up to a whole number hides the tiny differences that float arithmetic makes between
  // frames, which would otherwise change the texel size and upset the snapping below.
  radius = std::ceil(radius);

  const Vector3 travel = -sun_.direction;
  const Quaternion turn = Quaternion::LookRotation(travel);
  // Moving the region only by whole shadow-map texels keeps shadow edges from crawling.
  const float texel = 2 * radius / static_cast<float>(kShadowMapSize);
  // The snapping is done along the map's own axes, so the centre is turned into the light's space
  // and back. With a texel of 0.05, an x of 1.23 becomes 1.20. Depth is left alone, as it does not
  // move a point across the map.
  Vector3 inLight = turn.Inverse() * center;
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  center = turn * inLight;

  // With a radius of 40 the sun's eye stands 100 behind the centre and the box is 140 deep: the
  // first 60 hold casters outside the region, the last 80 the region itself.
  const Matrix4 view = Matrix4::View(center - travel * (radius + kCasterReach), turn);
  return Matrix4::Orthographic(-radius, radius, -radius, radius, 0, 2 * radius + kCasterReach) * view;
}

// Draws the kept casters when they need it, adds the moving ones on a copy, and leaves in
// drawnShadowTexture_ the map that DrawLit is to read.
void WorldPass::DrawShadows(const Matrix4& lightViewProjection) {
  glEnable(GL_DEPTH_TEST);
  // glClear obeys the depth mask, so it must be on before the map is cleared.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  // Back faces go into the map: the lit front faces then never compare against themselves.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the sun, more on steep surfaces, so that rounding
  // does not make a surface shadow itself.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth_->id());
  glUniformMatrix4fv(depth_->Uniform("uLightViewProjection"), 1, GL_FALSE, lightViewProjection.m.data());
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  if (redrawKeptShadows_) {
    glBindFramebuffer(GL_FRAMEBUFFER, keptShadowFramebuffer_);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Run& run : keptShadowRuns_) run.mesh->DrawInstances(instanceBuffer_, run.first, run.count);
  }
  // With no moving casters the kept map is read directly, which saves the copy.
  drawnShadowTexture_ = keptShadowTexture_;
  if (!shadowRuns_.empty()) {
    // The moving casters on a copy of the kept map.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptShadowFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
    // The copy overwrites the whole depth buffer, so the target needs no clear. OpenGL accepts
    // only GL_NEAREST when depth is copied.
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Binding to GL_FRAMEBUFFER sets both the read and the draw target, which ends the split made
    // for the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    for (const Run& run : shadowRuns_) run.mesh->DrawInstances(instanceBuffer_, run.first, run.count);
    drawnShadowTexture_ = shadowTexture_;
  }
  // The offset and the front-face culling are meant for the map alone, so both are undone here.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

void WorldPass::DrawLit(const engine::Camera& camera, const engine::Atmosphere& atmosphere,
                        const Matrix4& viewProjection, const Matrix4& lightViewProjection) {
  // UiBatch::Flush leaves the depth test and culling off and blending on, so the pass sets each
  // state it needs.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  // Uses the same index as Create, so the program's light loop is exactly as long as pointLights_.
  const GlProgram& lit = *lit_[LitIndex(hasSun_, pointLights_.size())];
  glUseProgram(lit.id());

  // Maps clip space, -1..1, to the 0..1 of texture coordinates and stored depth: -1 becomes 0, and
  // 0 becomes 0.5.
  const Matrix4 toTexture =
      Matrix4::TranslationRotationScale({0.5f, 0.5f, 0.5f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
  const Matrix4 lightSpace = toTexture * lightViewProjection;
  glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
  SetVector(lit.Uniform("uCameraPosition"), camera.transform().position());
  SetRgb(lit.Uniform("uFogColor"), atmosphere.fogColor);
  glUniform1f(lit.Uniform("uFogDensity"), atmosphere.fogDensity);
  if (hasSun_) {
    glUniformMatrix4fv(lit.Uniform("uLightSpace"), 1, GL_FALSE, lightSpace.m.data());
    glUniform1f(lit.Uniform("uShadowTexel"),
                2.0f / (lightViewProjection.at(0, 0) * static_cast<float>(kShadowMapSize)));
    SetVector(lit.Uniform("uSunDirection"), sun_.direction);
    SetVector(lit.Uniform("uSunColor"), sun_.color);
  }
  // Each element of a uniform array is set by its own name, such as "uPointColor[0]".
  for (std::size_t i = 0; i < pointLights_.size(); ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    SetVector(lit.Uniform(("uPointPosition" + index).c_str()), pointLights_[i].position);
    SetVector(lit.Uniform(("uPointColor" + index).c_str()), pointLights_[i].color);
    glUniform1f(lit.Uniform(("uPointRange" + index).c_str()), pointLights_[i].range);
  }

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, drawnShadowTexture_);
  // Unit 0 has to be the active one again, because the glBindTexture calls in the loop act on the
  // active unit.
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, worldSampler_);
  GLuint boundTexture = 0;
  for (const Run& run : litRuns_) {
    // Runs are ordered by mesh first, so neighbouring runs can share a texture, which then stays
    // bound.
    if (run.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      boundTexture = run.texture;
    }
    run.mesh->DrawInstances(instanceBuffer_, run.first, run.count);
  }
  // Gives unit 0 back to each texture's own filter and wrap settings.
  glBindSampler(0, 0);
  glBindVertexArray(0);
}

// Must come after DrawLit, whose depths decide which pixels are left for the sky.
void WorldPass::DrawSky(const engine::Camera& camera, const engine::Atmosphere& atmosphere, float aspect) {
  const engine::Transform& eye = camera.transform();
  const float slope = std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
  glUseProgram(sky_->id());
  // The axes are scaled to half the view's size at distance 1, so the corner values -1 and 1 in
  // the shader meet the screen's edges.
  SetVector(sky_->Uniform("uRight"), eye.rotation() * Vector3{slope * aspect, 0, 0});
  SetVector(sky_->Uniform("uUp"), eye.rotation() * Vector3{0, slope, 0});
  SetVector(sky_->Uniform("uForward"), eye.rotation() * Vector3::Forward());
  SetRgb(sky_->Uniform("uHorizon"), atmosphere.sky->horizon);
  SetRgb(sky_->Uniform("uZenith"), atmosphere.sky->zenith);
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1, the same as a cleared buffer, so GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The corners come from gl_VertexID alone, but core OpenGL still refuses to draw without a
  // vertex array bound.
  glBindVertexArray(skyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  // The shadow and lit passes never set the depth function themselves, so it goes back to GL_LESS
  // for the next frame.
  glDepthFunc(GL_LESS);
}

}  // namespace sdl
