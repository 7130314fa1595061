#include "app/client/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "app/client/SceneShaders.h"
#include "engine/base/Log.h"

namespace orc::app {
namespace {

// Where the sun is: high on the left of the usual view (the camera looks along +x+z), a little
// behind it, so shadows fall to the right and faces toward the camera stay lit.
const Vec3 kToLight = Vec3{-0.78f, 1.2f, 0.35f}.Normalized();
constexpr Color kSun{1.0f, 0.95f, 0.86f, 1};
constexpr Color kSkyAmbient{0.52f, 0.56f, 0.64f, 1};
constexpr Color kGroundAmbient{0.36f, 0.33f, 0.28f, 1};
constexpr Color kNoCameraBackground{0.08f, 0.09f, 0.11f, 1};
constexpr int kSparksPerBurst = 18;
constexpr float kDefaultSparkLife = 0.6f;

struct Plane {
    float x, y, z, w;
};

// The six clip planes of a view-projection matrix (pointing inwards).
std::array<Plane, 6> FrustumPlanes(const Mat4& m) {
    auto row = [&](int r) { return Plane{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    const Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane a, Plane b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    std::array<Plane, 6> planes = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
                                   add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
    for (Plane& p : planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0)
            p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
    return planes;
}

float MaxAxisScale(const Mat4& m) {
    auto len = [&](int c) {
        return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
    };
    return std::max({len(0), len(1), len(2)});
}

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Unit(std::uint32_t h) {
    return static_cast<float>(Mix(h) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

void SetColor(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

struct SceneRenderer::GpuInstance {
    float model[16];
    float tint[4];
    float team[4];
};

struct SceneRenderer::GpuModel {
    std::unique_ptr<GpuModel> far;  // the cheaper model for small instances, if the look has one
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer instances;
    GLsizei indexCount = 0;
    LookTraits traits;
    Vec3 boundsCenter;
    float boundsRadius = 1;
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create(GlFlavor flavor, std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    r->sceneProgram_ = BuildProgram(shaders::kSceneVertex, shaders::kSceneFragment, flavor, error);
    if (!r->sceneProgram_)
        return nullptr;
    r->shadowProgram_ = BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment, flavor, error);
    if (!r->shadowProgram_)
        return nullptr;

    const GLuint p = r->sceneProgram_.Get();
    r->loc_.viewProj = glGetUniformLocation(p, "u_viewProj");
    r->loc_.lightViewProj = glGetUniformLocation(p, "u_lightViewProj");
    r->loc_.toLight = glGetUniformLocation(p, "u_toLight");
    r->loc_.lightColor = glGetUniformLocation(p, "u_lightColor");
    r->loc_.skyAmbient = glGetUniformLocation(p, "u_skyAmbient");
    r->loc_.groundAmbient = glGetUniformLocation(p, "u_groundAmbient");
    r->loc_.shadowMap = glGetUniformLocation(p, "u_shadowMap");
    r->loc_.shadows = glGetUniformLocation(p, "u_shadows");
    r->loc_.unlit = glGetUniformLocation(p, "u_unlit");
    r->loc_.cameraPos = glGetUniformLocation(p, "u_cameraPos");
    r->loc_.hazeColor = glGetUniformLocation(p, "u_hazeColor");
    r->loc_.hazeRange = glGetUniformLocation(p, "u_hazeRange");
    r->loc_.shadowDistance = glGetUniformLocation(p, "u_shadowDistance");
    r->loc_.shadowBias = glGetUniformLocation(p, "u_shadowBias");
    r->loc_.shadowLightViewProj = glGetUniformLocation(r->shadowProgram_.Get(), "u_lightViewProj");

    // The shadow map: depth only, compared in the shader with hardware filtering.
    r->shadowMap_ = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, r->shadowMap_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    r->shadowFramebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, r->shadowFramebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->shadowMap_.Get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    r->haveShadowMap_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!r->haveShadowMap_) {
        Log::Warning("Shadows are off: this system cannot render into a depth texture");
        r->shadows_ = false;
    }

    const LookTraits glow{.castsShadow = false, .translucent = true, .unlit = true};
    r->spark_ = r->Upload({BuildSparkModel(), {}, glow, "spark"});
    MeshBuilder disc;
    disc.Color(Color::White());
    disc.Disc({0, 0, 0}, 1.0f, 12);
    r->blob_ = r->Upload({disc.Build(), {}, glow, "blob"});
    return r;
}

SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer::GpuModel> SceneRenderer::Upload(LookModel model) {
    auto gpu = std::make_unique<GpuModel>();
    if (!model.farMesh.Empty()) {
        LookModel far{std::move(model.farMesh), {}, model.traits, model.shownAs};
        far.traits.hasFarModel = false;
        gpu->far = Upload(std::move(far));
    }
    gpu->traits = model.traits;
    gpu->indexCount = static_cast<GLsizei>(model.mesh.indices.size());
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : model.mesh.vertices) {
        lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
        hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
    }
    if (model.mesh.vertices.empty())
        lo = hi = {};
    gpu->boundsCenter = (lo + hi) * 0.5f;
    gpu->boundsRadius = std::max(0.01f, (hi - lo).Length() * 0.5f);
    if (model.traits.growth > 0)
        gpu->boundsRadius *= 1.0f + model.traits.growth;

    gpu->vao = MakeVertexArray();
    gpu->vertices = MakeBuffer();
    gpu->indices = MakeBuffer();
    gpu->instances = MakeBuffer();
    glBindVertexArray(gpu->vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.mesh.vertices.size() * sizeof(MeshVertex)),
                 model.mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));

    glBindBuffer(GL_ARRAY_BUFFER, gpu->instances.Get());
    const auto istride = static_cast<GLsizei>(sizeof(GpuInstance));
    for (int column = 0; column < 4; ++column) {
        const GLuint location = 3 + static_cast<GLuint>(column);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, istride,
            reinterpret_cast<void*>(offsetof(GpuInstance, model) + sizeof(float) * 4 * column));
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(GpuInstance, tint)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(GpuInstance, team)));
    glVertexAttribDivisor(8, 1);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model.mesh.indices.size() * sizeof(std::uint32_t)),
                 model.mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return gpu;
}

SceneRenderer::GpuModel& SceneRenderer::ModelFor(const std::string& look) {
    auto it = models_.find(look);
    if (it != models_.end())
        return *it->second;
    LookModel model = BuildLookModel(look);
    if (model.shownAs != look) {
        Log::Info("The look '" + look + "' has no model of its own; it is drawn as '" + model.shownAs + "'");
    }
    return *models_.emplace(look, Upload(std::move(model))).first->second;
}

void SceneRenderer::Cull(const GpuModel& model, const std::vector<RenderInstance>& in, const Mat4& viewProj,
                         std::uint32_t layerMask, const DetailScale& detail, std::vector<GpuInstance>& out,
                         std::vector<GpuInstance>& outFar) {
    out.clear();
    outFar.clear();
    const auto planes = FrustumPlanes(viewProj);
    const bool split = model.far != nullptr && detail.pixelsAtUnitDistance > 0;
    for (const RenderInstance& instance : in) {
        if ((instance.layerBit & layerMask) == 0)
            continue;
        Mat4 m = instance.model;
        Color tint = instance.tint;
        if (model.traits.translucent) {
            const float grow = 1.0f + model.traits.growth * instance.progress;
            if (grow != 1.0f)
                m = m * Mat4::ScaleMatrix(Vec3::One() * grow);
            tint.a *= 0.7f * (1.0f - instance.progress);
        }
        const Vec3 centre = m.MultiplyPoint(model.boundsCenter);
        const float radius = model.boundsRadius * MaxAxisScale(m);
        bool visible = true;
        for (const Plane& p : planes) {
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
                visible = false;
                break;
            }
        }
        if (!visible) {
            ++stats_.instancesCulled;
            continue;
        }
        GpuInstance g;
        std::memcpy(g.model, m.m, sizeof g.model);
        g.tint[0] = tint.r;
        g.tint[1] = tint.g;
        g.tint[2] = tint.b;
        g.tint[3] = tint.a;
        g.team[0] = instance.team.r;
        g.team[1] = instance.team.g;
        g.team[2] = instance.team.b;
        g.team[3] = instance.seed;
        const float distance = std::max(Distance(centre, detail.eye), 0.01f);
        const bool far = split && radius * 2.0f * detail.pixelsAtUnitDistance / distance < kFarModelPixels;
        (far ? outFar : out).push_back(g);
    }
}

void SceneRenderer::DrawLook(GpuModel& model, const std::vector<RenderInstance>& in, const Mat4& viewProj,
                             std::uint32_t layerMask, const DetailScale& detail) {
    Cull(model, in, viewProj, layerMask, detail, scratch_, scratchFar_);
    DrawInstances(model, scratch_);
    if (model.far)
        DrawInstances(*model.far, scratchFar_);
    if (model.traits.blobShadow > 0) {
        AddBlobs(model, scratch_, blobs_);
        AddBlobs(model, scratchFar_, blobs_);
    }
}

void SceneRenderer::AddBlobs(const GpuModel& model, const std::vector<GpuInstance>& drawn,
                             std::vector<GpuInstance>& blobs) const {
    for (const GpuInstance& g : drawn) {
        const Vec3 at{g.model[12], g.model[13], g.model[14]};
        // A figure sinking into the ground after its death takes its shadow with it.
        if (at.y < -0.3f)
            continue;
        const float sx =
            std::sqrt(g.model[0] * g.model[0] + g.model[1] * g.model[1] + g.model[2] * g.model[2]);
        const float sz =
            std::sqrt(g.model[8] * g.model[8] + g.model[9] * g.model[9] + g.model[10] * g.model[10]);
        const float r = model.traits.blobShadow;
        const Mat4 m = Mat4::TRS({at.x, std::max(at.y - 0.12f, 0.0f) + 0.05f, at.z}, Quat::Identity(),
                                 {r * sx, 1, r * sz});
        GpuInstance blob{};
        std::memcpy(blob.model, m.m, sizeof blob.model);
        blob.tint[3] = 0.28f;
        blobs.push_back(blob);
    }
}

void SceneRenderer::DrawInstances(GpuModel& model, const std::vector<GpuInstance>& instances) {
    if (instances.empty() || model.indexCount == 0)
        return;
    glBindVertexArray(model.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, model.instances.Get());
    // A fresh store each time lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, model.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats_.drawCalls;
    stats_.instancesDrawn += static_cast<int>(instances.size());
}

std::vector<RenderInstance> SceneRenderer::Sparks(const RenderSnapshot& snapshot) const {
    std::vector<RenderInstance> sparks;
    for (const ParticleBurst& burst : snapshot.bursts) {
        const float life = burst.lifetime > 0 ? burst.lifetime : kDefaultSparkLife;
        const float spread = std::max(burst.duration, 0.0f);
        for (int i = 0; i < kSparksPerBurst; ++i) {
            const std::uint32_t h = burst.seed * 31u + static_cast<std::uint32_t>(i) * 977u;
            // Sparks leave over the emission time, each living `life` seconds.
            const float birth = spread * static_cast<float>(i) / kSparksPerBurst;
            float since = burst.age - birth;
            if (burst.looping && since > 0)
                since = std::fmod(since, std::max(spread, life));
            const float t = since / life;
            if (t < 0 || t > 1)
                continue;
            const float angle = 2 * kPi * Unit(h);
            const float up = 0.35f + 0.65f * Unit(h + 1);
            const float speed = burst.radius * (0.6f + 0.4f * Unit(h + 2));
            const float flown = 1.0f - (1.0f - t) * (1.0f - t);
            const Vec3 direction{std::cos(angle) * (1 - up * 0.5f), up, std::sin(angle) * (1 - up * 0.5f)};
            const Vec3 at = burst.position + direction * (speed * flown) + Vec3{0, 0.4f - 1.2f * t * t, 0};
            const float size = 0.22f * (1.0f - t * 0.7f) * std::max(0.5f, burst.radius * 0.5f);
            RenderInstance spark;
            spark.object = burst.object;
            spark.model = Mat4::TRS(at, Quat::Identity(), Vec3::One() * size);
            spark.tint = burst.color;
            spark.tint.a = 1.0f - t;
            spark.layerBit = burst.layerBit;
            sparks.push_back(spark);
        }
    }
    return sparks;
}

void SceneRenderer::DrawShadowMap(const RenderSnapshot& snapshot, const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.Get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The faces turned away from the sun go into the map: the lit faces then never compare
    // against their own depth, which is what draws a crosshatch of acne over flat floors.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    glUseProgram(shadowProgram_.Get());
    glUniformMatrix4fv(loc_.shadowLightViewProj, 1, GL_FALSE, &lightViewProj.m[0][0]);
    for (const LookBatch& batch : snapshot.batches) {
        GpuModel& model = ModelFor(batch.look);
        if (!model.traits.castsShadow)
            continue;
        Cull(model, batch.instances, lightViewProj, 0xFFFFFFFFu, detail_, scratch_, scratchFar_);
        DrawInstances(model, scratch_);
        if (model.far)
            DrawInstances(*model.far, scratchFar_);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::DrawView(const RenderSnapshot& snapshot, const RenderView& view,
                             const Mat4& lightViewProj) {
    const auto x = static_cast<GLint>(std::lround(view.pixelRect.x));
    const auto y = static_cast<GLint>(std::lround(view.pixelRect.y));
    const auto w = static_cast<GLsizei>(std::lround(view.pixelRect.width));
    const auto h = static_cast<GLsizei>(std::lround(view.pixelRect.height));
    if (w <= 0 || h <= 0)
        return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (view.clear == CameraClear::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Mat4 viewProj = view.projection * view.view;
    glUseProgram(sceneProgram_.Get());
    glUniformMatrix4fv(loc_.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
    glUniformMatrix4fv(loc_.lightViewProj, 1, GL_FALSE, &lightViewProj.m[0][0]);
    glUniform3f(loc_.toLight, kToLight.x, kToLight.y, kToLight.z);
    SetColor(loc_.lightColor, kSun);
    SetColor(loc_.skyAmbient, kSkyAmbient);
    SetColor(loc_.groundAmbient, kGroundAmbient);
    glUniform1f(loc_.shadows, shadows_ && haveShadowMap_ ? 1.0f : 0.0f);
    glUniform3f(loc_.cameraPos, view.position.x, view.position.y, view.position.z);
    SetColor(loc_.hazeColor, view.background);
    glUniform2f(loc_.hazeRange, 140.0f, 420.0f);
    glUniform1f(loc_.shadowDistance, kShadowDistance);
    glUniform1f(loc_.shadowBias, shadowBias_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Get());
    glUniform1i(loc_.shadowMap, 1);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUniform1f(loc_.unlit, 0.0f);
    std::vector<const LookBatch*> translucent;
    blobs_.clear();
    for (const LookBatch& batch : snapshot.batches) {
        GpuModel& model = ModelFor(batch.look);
        if (model.traits.translucent) {
            translucent.push_back(&batch);
            continue;
        }
        glUniform1f(loc_.unlit, model.traits.unlit ? 1.0f : 0.0f);
        DrawLook(model, batch.instances, viewProj, view.cullingMask, detail_);
    }

    // Glows and sparks over the solid scene: blended, not hiding each other.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1f(loc_.unlit, 1.0f);
    DrawInstances(*blob_, blobs_);
    for (const LookBatch* batch : translucent) {
        DrawLook(ModelFor(batch->look), batch->instances, viewProj, view.cullingMask, {});
    }
    const std::vector<RenderInstance> sparks = Sparks(snapshot);
    DrawLook(*spark_, sparks, viewProj, view.cullingMask, {});
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

Mat4 SceneRenderer::LightViewProjection(const RenderView& main) {
    // Where the view's corner rays meet the ground, no farther than the shadow distance.
    const Mat4 toWorld = (main.projection * main.view).Inverse();
    std::array<Vec3, 8> seen{};
    int count = 0;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 nearPoint = toWorld.MultiplyPoint({sx, sy, -1});
            const Vec3 direction = (toWorld.MultiplyPoint({sx, sy, 1}) - nearPoint).Normalized();
            float t = kShadowDistance;
            if (direction.y < -1e-3f)
                t = std::min(t, -main.position.y / direction.y);
            const Vec3 ground = main.position + direction * t;
            seen[count++] = {ground.x, 0, ground.z};
            seen[count++] = main.position + direction * std::min(t, 2.0f);
        }
    }
    Vec3 centre{};
    for (const Vec3& p : seen)
        centre = centre + p * (1.0f / 8);
    const Quat lightRotation = Quat::LookRotation(-kToLight, Vec3::Forward());
    Mat4 lightView = Mat4::View(Vec3{centre.x, 0, centre.z} + kToLight * 200.0f, lightRotation);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const Vec3& p : seen) {
        const Vec3 v = lightView.MultiplyPoint(p);
        lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
        lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
    }
    // Whole steps of size and whole texels of position, so the map does not shimmer as the
    // camera glides (it changes only when the zoom does).
    constexpr float kSizeStep = 16.0f;
    const float side = std::ceil((std::max(hi[0] - lo[0], hi[1] - lo[1]) + 8.0f) / kSizeStep) * kSizeStep;
    const float texel = side / static_cast<float>(kShadowMapSize);
    const float cx = std::round((lo[0] + hi[0]) * 0.5f / texel) * texel;
    const float cy = std::round((lo[1] + hi[1]) * 0.5f / texel) * texel;
    const Vec3 origin = lightView.MultiplyPoint({0, 0, 0});
    const Vec3 shift{std::round(origin.x / texel) * texel - origin.x,
                     std::round(origin.y / texel) * texel - origin.y, 0};
    lightView = Mat4::Translation(shift) * lightView;
    const float half = side * 0.5f;
    // The depth bias in map units, about one texel of slope.
    shadowBias_ = std::max(0.0004f, texel / 400.0f * 1.5f);
    return Mat4::Orthographic(cx - half, cx + half, cy - half, cy + half, 1.0f, 400.0f) * lightView;
}

void SceneRenderer::Render(const RenderSnapshot& snapshot, PixelSize drawable) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    // The engine's view matrices mirror z (the world is left-handed), which turns every
    // outward face's winding clockwise on screen.
    glFrontFace(GL_CW);
    if (snapshot.views.empty() || snapshot.views.front().clear != CameraClear::SolidColor) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(kNoCameraBackground.r, kNoCameraBackground.g, kNoCameraBackground.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (snapshot.views.empty())
        return;

    const Mat4 lightViewProj = LightViewProjection(snapshot.views.front());
    if (shadows_ && haveShadowMap_)
        DrawShadowMap(snapshot, lightViewProj);
    for (const RenderView& view : snapshot.views)
        DrawView(snapshot, view, lightViewProj);
    stats_.looks = static_cast<int>(snapshot.batches.size());
    glBindVertexArray(0);
}

}  // namespace orc::app
