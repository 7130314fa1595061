#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"

namespace orc {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

float DistanceToRayLine(const Ray& ray, Vec3 p) {
    const Vec3 v = p - ray.origin;
    return (v - ray.direction * Dot(v, ray.direction)).Length();
}

// A portrait phone looking down at the battlefield from up and to the side, as the game does.
class CameraMappingTest : public ::testing::Test {
protected:
    CameraMappingTest() {
        GameObject& o = world.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition({40, 60, -40});
        o.transform().LookAt({0, 0, 0});
        camera = o.AddComponent<Camera>();
        camera->SetFieldOfView(50);
    }

    ScopedScreen screen{1080, 1920};
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraMappingTest, ScreenOriginIsBottomLeftWithYUp) {
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 960, 1e-2f);
    EXPECT_NEAR(centre.z, Distance(camera->Position(), {0, 0, 0}), 1e-3f);
    const Vec3 upRight = camera->WorldToScreenPoint(camera->Right() * 5 + camera->Up() * 5);
    EXPECT_GT(upRight.x, 540);
    EXPECT_GT(upRight.y, 960);
    // The view's top edge is half the field of view above the forward direction.
    const Vec3 eye = camera->Position();
    const Quat tilt = Quat::AngleAxis(-25, camera->Right());
    EXPECT_NEAR(camera->WorldToViewportPoint(eye + tilt * camera->Forward() * 30).y, 1.0f, 1e-4f);
}

TEST_F(CameraMappingTest, ScreenPointToRayPassesThroughTheWorldPoint) {
    const Vec3 points[] = {{0, 0, 0}, {12, 1, -7}, {-30, 0, 25}, {5, 3, 40}, {-2, 0, -20}};
    for (Vec3 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vec3 screenPoint = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        EXPECT_LT(DistanceToRayLine(ray, p), 1e-3f);
        EXPECT_GT(Dot(p - ray.origin, ray.direction), 0.0f);  // ahead of the camera, not behind
        ExpectNear(camera->ScreenToWorldPoint(screenPoint), p, 2e-3f);
    }
    // A point behind the camera reports a negative depth, so callers can tell it is not on screen.
    EXPECT_LT(camera->WorldToScreenPoint(camera->Position() - camera->Forward() * 5).z, 0.0f);
}

TEST_F(CameraMappingTest, CentreRayLooksForwardFromTheNearPlane) {
    const Ray ray = camera->ScreenPointToRay(Vec2{540, 960});
    ExpectNear(ray.direction, camera->Forward(), 1e-5f);
    ExpectNear(ray.origin, camera->Position() + camera->Forward() * camera->NearClipPlane(), 1e-4f);
    ExpectNear(camera->Forward(), (Vec3{0, 0, 0} - Vec3{40, 60, -40}).Normalized(), 1e-5f);
    EXPECT_NEAR(Dot(camera->Up(), camera->Forward()), 0, 1e-5f);
    EXPECT_GT(camera->Up().y, 0);
}

TEST_F(CameraMappingTest, AspectFollowsTheScreenAndTheViewport) {
    // A point on the horizontal edge of the view: at depth 1, tan(fov/2) * aspect to the side.
    auto edgeX = [&] {
        const float half = std::tan(25 * kDegToRad) * camera->Aspect();
        return camera->WorldToViewportPoint(camera->Position() + camera->Forward() + camera->Right() * half)
            .x;
    };
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 1e-6f);
    EXPECT_NEAR(edgeX(), 1.0f, 1e-4f);
    const Vec3 fixedPoint{10, 0, 0};
    const float portraitX = camera->WorldToViewportPoint(fixedPoint).x;

    Screen::SetResolution(1920, 1080);  // turned to landscape: wider view, points move inward
    EXPECT_NEAR(camera->Aspect(), 1920.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(edgeX(), 1.0f, 1e-4f);
    EXPECT_LT(std::fabs(camera->WorldToViewportPoint(fixedPoint).x - 0.5f), std::fabs(portraitX - 0.5f));

    camera->SetViewport({0.5f, 0, 0.5f, 1});  // right half of the screen
    EXPECT_NEAR(camera->Aspect(), 960.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 1440, 1e-2f);

    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->SetAspect(-1);  // refused
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_NEAR(camera->Aspect(), 960.0f / 1080.0f, 1e-6f);
}

TEST_F(CameraMappingTest, RenderMatricesAgreeWithTheMapping) {
    const Vec3 points[] = {{0, 0, 0}, {12, 1, -7}, {-30, 0, 25}};
    for (bool ortho : {false, true}) {
        camera->SetOrthographic(ortho);
        camera->SetOrthographicSize(30);
        const Mat4 viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        for (Vec3 p : points) {
            const Vec3 ndc = viewProjection.MultiplyPoint(p);
            const Vec3 v = camera->WorldToViewportPoint(p);
            EXPECT_NEAR(ndc.x, v.x * 2 - 1, 1e-4f) << (ortho ? "ortho" : "perspective");
            EXPECT_NEAR(ndc.y, v.y * 2 - 1, 1e-4f) << (ortho ? "ortho" : "perspective");
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
    }
}

TEST_F(CameraMappingTest, OrthographicRaysAreParallel) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(20);
    const Ray a = camera->ScreenPointToRay(Vec2{0, 0});
    const Ray b = camera->ScreenPointToRay(Vec2{1080, 1920});
    ExpectNear(a.direction, camera->Forward(), 1e-5f);
    ExpectNear(b.direction, camera->Forward(), 1e-5f);
    // Corner to corner spans the whole view: 2 * size high, 2 * size * aspect wide.
    const Vec3 span = b.origin - a.origin;
    EXPECT_NEAR(Dot(span, camera->Up()), 40, 1e-3f);
    EXPECT_NEAR(Dot(span, camera->Right()), 40 * 1080.0f / 1920.0f, 1e-3f);
    const Vec3 p{3, 2, 1};
    EXPECT_LT(DistanceToRayLine(camera->ScreenPointToRay(camera->WorldToScreenPoint(p)), p), 1e-3f);
}

TEST_F(CameraMappingTest, WorldPointsMapOntoTheInterfaceCamera) {
    // The building window sits in the interface camera's world, over the building on screen.
    GameObject& ui = world.CreateObject("UI Camera");
    ui.transform().SetPosition({1000, 0, 0});
    auto* uiCamera = ui.AddComponent<Camera>();
    uiCamera->SetOrthographic(true);
    uiCamera->SetOrthographicSize(960);
    uiCamera->SetDepth(1);
    uiCamera->SetCullingMask(1u << 5);
    uiCamera->SetClearMode(CameraClear::DepthOnly);
    const Vec3 building{-12, 0, 8};
    const Vec3 onScreen = camera->WorldToScreenPoint(building);
    const Vec3 uiPoint = uiCamera->ScreenToWorldPoint({onScreen.x, onScreen.y, 10});
    const Vec3 back = uiCamera->WorldToScreenPoint(uiPoint);
    EXPECT_NEAR(back.x, onScreen.x, 1e-2f);
    EXPECT_NEAR(back.y, onScreen.y, 1e-2f);
    // One interface unit per pixel with this size.
    EXPECT_NEAR(uiPoint.x - 1000, onScreen.x - 540, 1e-2f);
    EXPECT_NEAR(uiPoint.y, onScreen.y - 960, 1e-2f);
}

}  // namespace
}  // namespace orc
