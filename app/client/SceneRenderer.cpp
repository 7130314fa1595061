/*
 * Owns the OpenGL side of the 3D scene: two shader programs, the shadow map and one uploaded model
 * per look. Create must succeed before anything is drawn, and it needs a current OpenGL context.
 * Each Render call has PlanFrame fill the plan, draws the shadow map if that is on, and then draws
 * the views in order, since they sample that map. Models are built and uploaded when planning
 * first asks for their shape, so the drawing passes find them ready. Both passes end in
 * DrawInstances, which relies on the program, uniforms and blend state its caller has set.
 */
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

constexpr Color kSun{1.0f, 0.95f, 0.86f, 1};
constexpr Color kSkyAmbient{0.52f, 0.56f, 0.64f, 1};
constexpr Color kGroundAmbient{0.36f, 0.33f, 0.28f, 1};
// Fills the window when there is no view, or when the first view does not clear to a colour
// itself.
constexpr Color kNoCameraBackground{0.08f, 0.09f, 0.11f, 1};

// Sends red, green and blue only; alpha is dropped. The program that owns the location must be in
// use.
void SetColor(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

// The buffers of one mesh, plus an instance buffer that is refilled for every draw. A far model is
// a GpuModel of its own, nested one level deep, because Upload gives it no far mesh.
struct SceneRenderer::GpuModel {
    std::unique_ptr<GpuModel> far;  // the cheaper model for small instances, if the look has one
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer instances;
    GLsizei indexCount = 0;
    LookShape shape;
};

// Returns null, with `error` passed to the failing build, if either program cannot be built. A
// shadow map that cannot be set up is not fatal: the renderer is still returned, with shadows off.
std::unique_ptr<SceneRenderer> SceneRenderer::Create(GlFlavor flavor, std::string& error) {
    std::unique_ptr<SceneRenderer> r(new SceneRenderer());
    r->sceneProgram_ = BuildProgram(shaders::kSceneVertex, shaders::kSceneFragment, flavor, error);
    if (!r->sceneProgram_)
        return nullptr;
    r->shadowProgram_ = BuildProgram(shaders::kShadowVertex, shaders::kShadowFragment, flavor, error);
    if (!r->shadowProgram_)
        return nullptr;

    // Locations are fixed once a program is linked, so they are looked up once here. A name the
    // program does not use yields -1, which the glUniform calls ignore.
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
    // Locations belong to one program, so the shadow program needs its own entry although the
    // uniform has the same name as in the scene program.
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
    // With comparison on, sampling returns the result of testing a reference depth against the
    // map, passing where the reference is less than or equal to the stored depth. Linear filtering
    // then blends neighbouring results, not the depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    r->shadowFramebuffer_ = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, r->shadowFramebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r->shadowMap_.Get(), 0);
    // There is no colour attachment, so drawing and reading colour are both switched off;
    // otherwise some drivers report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    r->haveShadowMap_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Goes back to the window's framebuffer, whether or not the check passed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!r->haveShadowMap_) {
        Log::Warning("Shadows are off: this system cannot render into a depth texture");
        r->shadows_ = false;
    }

    // The spark and the blob belong to no batch, so they are uploaded here: Render reads the
    // spark's shape and DrawView uses both without a lookup by name.
    const LookTraits glow{.castsShadow = false, .translucent = true, .unlit = true};
    r->spark_ = r->Upload({BuildSparkModel(), {}, glow, "spark"});
    MeshBuilder disc;
    disc.Color(Color::White());
    // Built at size 1, so the scale that AddBlobs writes into the matrix sets the disc's extent
    // directly.
    disc.Disc({0, 0, 0}, 1.0f, 12);
    r->blob_ = r->Upload({disc.Build(), {}, glow, "blob"});
    return r;
}

// Defined here because destroying the unique_ptrs to GpuModel needs the complete type, which is
// declared in this source.
SceneRenderer::~SceneRenderer() = default;

// Sets up a vertex array that records the whole vertex layout, so that drawing later needs only
// that array and fresh instance data.
std::unique_ptr<SceneRenderer::GpuModel> SceneRenderer::Upload(LookModel model) {
    auto gpu = std::make_unique<GpuModel>();
    // The far model is uploaded before this model's own vertex array is bound. The nested call
    // ends by unbinding the vertex array, so running it later would cut this setup short.
    if (!model.farMesh.Empty()) {
        LookModel far{std::move(model.farMesh), {}, model.traits, model.shownAs};
        far.traits.hasFarModel = false;
        gpu->far = Upload(std::move(far));
    }
    // Whether there is a far model is taken from what was really uploaded, so culling fills the
    // far list only when DrawLook has something to draw it with.
    gpu->shape = LookShape::Of(model.mesh, model.traits, gpu->far != nullptr);
    gpu->indexCount = static_cast<GLsizei>(model.mesh.indices.size());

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
    // The attribute remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex
    // buffer must be bound before this call and the instance buffer before the ones further down.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));

    // This buffer has no contents yet. The attributes store only the buffer and the offsets, so
    // DrawInstances can replace its data without describing the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->instances.Get());
    const auto istride = static_cast<GLsizei>(sizeof(GpuInstance));
    // A 4 by 4 matrix takes four attribute locations, one per column: 3 to 6 here. Column 2 goes
    // to location 5 and starts at byte 32 of the instance.
    for (int column = 0; column < 4; ++column) {
        const GLuint location = 3 + static_cast<GLuint>(column);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, istride,
            reinterpret_cast<void*>(offsetof(GpuInstance, model) + sizeof(float) * 4 * column));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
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

    // The index buffer binding is stored in the vertex array itself, so it has to be made while
    // that array is bound, and the array is released straight afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model.mesh.indices.size() * sizeof(std::uint32_t)),
                 model.mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return gpu;
}

// Builds a look's model on first request and keeps it. The entry is stored under the requested
// name even when another model stands in, so the message below appears once per look. The map
// holds pointers, so a returned reference stays valid when more looks are added.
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

// Costs at most two draw calls, one per model; an empty list costs none.
void SceneRenderer::DrawLook(GpuModel& model, const LookDraw& draw) {
    DrawInstances(model, draw.near);
    if (model.far)
        DrawInstances(*model.far, draw.far);
}

// Draws every instance in one call. The caller must already have chosen the program, uniforms,
// culling and blending.
void SceneRenderer::DrawInstances(GpuModel& model, const std::vector<GpuInstance>& instances) {
    // An empty list or mesh returns before any OpenGL call and is not counted in the statistics.
    if (instances.empty() || model.indexCount == 0)
        return;
    glBindVertexArray(model.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, model.instances.Get());
    // A fresh store each time lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STREAM_DRAW);
    // With an index buffer in the vertex array, the null pointer means offset 0 in that buffer.
    glDrawElementsInstanced(GL_TRIANGLES, model.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats_.drawCalls;
    stats_.instancesDrawn += static_cast<int>(instances.size());
}

// Renders the planned casters' depth from the sun. It relies on the clockwise front faces that
// Render sets, and on lightViewProj being the matrix the casters were culled with.
void SceneRenderer::DrawShadowMap() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_.Get());
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // glClear obeys both the scissor and the depth mask, so a leftover scissor or a disabled mask
    // would leave old depths in the map.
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
    // Pushes stored depths slightly away from the sun, more on steep faces, on top of the bias the
    // scene program receives.
    glPolygonOffset(1.0f, 2.0f);
    glUseProgram(shadowProgram_.Get());
    glUniformMatrix4fv(loc_.shadowLightViewProj, 1, GL_FALSE, &plan_.lightViewProj.m[0][0]);
    for (const LookDraw& draw : plan_.shadowCasters)
        DrawLook(ModelFor(*draw.look), draw);
    // The offset and the culled side are put back so that they do not carry over into the views.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one view in a fixed order: clear, solid looks, then everything blended. The solid scene
// must come first, because the blended parts are tested against its depth.
void SceneRenderer::DrawView(const RenderView& view, const ViewPlan& plan) {
    const auto x = static_cast<GLint>(std::lround(view.pixelRect.x));
    const auto y = static_cast<GLint>(std::lround(view.pixelRect.y));
    const auto w = static_cast<GLsizei>(std::lround(view.pixelRect.width));
    const auto h = static_cast<GLsizei>(std::lround(view.pixelRect.height));
    if (!plan.drawn)
        return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor does, so clearing one view leaves its
    // neighbours alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // DepthOnly keeps the colours already drawn and starts with fresh depth, so this view lands on
    // top of earlier ones. Any other mode clears nothing.
    if (view.clear == CameraClear::SolidColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Mat4 viewProj = view.projection * view.view;
    glUseProgram(sceneProgram_.Get());
    glUniformMatrix4fv(loc_.viewProj, 1, GL_FALSE, &viewProj.m[0][0]);
    // Every view uses the matrix fitted to the first view, since there is only one shadow map.
    glUniformMatrix4fv(loc_.lightViewProj, 1, GL_FALSE, &plan_.lightViewProj.m[0][0]);
    glUniform3f(loc_.toLight, kToLight.x, kToLight.y, kToLight.z);
    SetColor(loc_.lightColor, kSun);
    SetColor(loc_.skyAmbient, kSkyAmbient);
    SetColor(loc_.groundAmbient, kGroundAmbient);
    glUniform1f(loc_.shadows, shadows_ && haveShadowMap_ ? 1.0f : 0.0f);
    glUniform3f(loc_.cameraPos, view.position.x, view.position.y, view.position.z);
    SetColor(loc_.hazeColor, view.background);
    glUniform2f(loc_.hazeRange, 140.0f, 420.0f);
    glUniform1f(loc_.shadowDistance, kShadowDistance);
    glUniform1f(loc_.shadowBias, plan_.shadowBias);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.Get());
    // A sampler uniform takes the index of the texture unit, matching GL_TEXTURE1 above, not the
    // texture's name.
    glUniform1i(loc_.shadowMap, 1);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUniform1f(loc_.unlit, 0.0f);
    for (const LookDraw& draw : plan.solid) {
        glUniform1f(loc_.unlit, draw.unlit ? 1.0f : 0.0f);
        DrawLook(ModelFor(*draw.look), draw);
    }

    // Glows and sparks over the solid scene: blended, not hiding each other.
    glEnable(GL_BLEND);
    // Alpha is blended separately so that an opaque target stays opaque: a blob of alpha 0.28 over
    // alpha 1 gives 0.28 + 0.72 = 1. Using the source alpha for both would lower it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid objects hide glows behind them, but nothing more is written
    // to it.
    glDepthMask(GL_FALSE);
    glUniform1f(loc_.unlit, 1.0f);
    // The round shadows go first, so glows and sparks are blended over them.
    DrawInstances(*blob_, plan.blobs);
    for (const LookDraw& draw : plan.translucent)
        DrawLook(ModelFor(*draw.look), draw);
    DrawLook(*spark_, plan.sparks);
    // Depth writing is switched back on, because a later depth clear would have no effect without
    // it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::Render(const RenderSnapshot& snapshot, PixelSize drawable) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.width, drawable.height);
    // The engine's view matrices mirror z (the world is left-handed), which turns every
    // outward face's winding clockwise on screen.
    glFrontFace(GL_CW);
    if (snapshot.views.empty() || snapshot.views.front().clear != CameraClear::SolidColor) {
        // The scissor must be off for this clear to reach the whole drawable and not just some
        // earlier rectangle.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(kNoCameraBackground.r, kNoCameraBackground.g, kNoCameraBackground.b, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // With no views the plan is left untouched and the statistics stay at zero.
    if (snapshot.views.empty())
        return;

    // Asking for a shape may upload a model, so this runs before either pass has set up its
    // drawing state.
    PlanFrame(
        snapshot, shadows_ && haveShadowMap_, detail_, spark_->shape,
        [this](const std::string& look) -> const LookShape& { return ModelFor(look).shape; }, plan_);
    stats_.instancesCulled = plan_.instancesCulled;
    if (plan_.shadows)
        DrawShadowMap();
    for (std::size_t i = 0; i < snapshot.views.size(); ++i)
        DrawView(snapshot.views[i], plan_.views[i]);
    stats_.looks = static_cast<int>(snapshot.batches.size());
    // Leaves no vertex array bound, so that an index buffer bound afterwards by other code cannot
    // change the last model's array.
    glBindVertexArray(0);
}

}  // namespace orc::app
