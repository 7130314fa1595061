#pragma once

// The names of the engine's core types, for headers that only pass them by pointer or reference:
// including World.h or GameObject.h instead costs every file that includes the header the whole
// scene machinery and most of the standard library.

namespace orc {

class Object;
template <typename T>
class Ref;
struct ObjectId;

class World;
class WorldSystem;
class GameObject;
class Component;
class Transform;
class SceneManager;
class TemplateRegistry;
struct TemplateRef;
class FrameDriver;

class Routine;
struct RoutineHandle;

struct Vec2;
struct Vec3;
struct Vec4;
struct Color;
struct Quat;
struct Mat4;

}  // namespace orc
