/*
 * Answers queries on a snapshot by walking its batches on each call, caching nothing.
 */
#include "engine/render/RenderSnapshot.h"

namespace orc {

// The result points into `batches`, so use it before that vector changes; null means no batch has
// the look.
const LookBatch* RenderSnapshot::Find(std::string_view look) const {
    for (const LookBatch& batch : batches) {
        if (batch.look == look)
            return &batch;
    }
    return nullptr;
}

std::size_t RenderSnapshot::InstanceCount() const {
    std::size_t count = 0;
    for (const LookBatch& batch : batches)
        count += batch.instances.size();
    return count;
}

}  // namespace orc
