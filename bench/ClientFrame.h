#pragma once

#include <cstddef>
#include <memory>

namespace orc {

class World;

// The client's own work for one frame, without the graphics driver: the render snapshot (every
// visible object grouped by look, their motion, particle bursts, the cameras, the interface's draw
// lists) and, where the client is built, the instance arrays of the shadow map and of every view,
// culled as the scene renderer sends them, and the health bars' part of the interface's draw list. Keeps what
// the client keeps between frames (the builder's motion memory, the snapshot's and the plan's storage), so a
// run of frames measures what a running client spends. Places a main camera over `lookAt` from `eye` on
// construction.
class ClientFrame {
public:
    ClientFrame(World& world, float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ);
    ~ClientFrame();

    void Run();
    std::size_t Instances() const;  // in the last snapshot
    std::size_t InstancesSent()
        const;                      // to the views' and the shadow map's draw calls (0 without the client)
    std::size_t BarsDrawn() const;  // health bars in the last frame's interface (0 without the client)

private:
    void DrawBars();
    struct State;
    World& world_;
    std::unique_ptr<State> state_;
};

}  // namespace orc
