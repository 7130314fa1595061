/*
 * Compares a kept snapshot with a freshly built one and reports the first structural difference or
 * the differing values. ExpectSameSnapshot walks batches and then bursts in order, using SameBits
 * where a tolerance would hide a small drift. Views and interface lists are not compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/render/RenderSnapshot.h"

namespace orc::render_test {

// Stricter than ==: 0.0f and -0.0f differ, while two NaNs with the same bits match. Padding bytes
// count too, so T should be plain data without padding.
template <typename T>
inline bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Two snapshots hold the same batches, instances and bursts, every value bit for bit.
inline void ExpectSameSnapshot(const RenderSnapshot& kept, const RenderSnapshot& fresh,
                               const std::string& after) {
    // Size mismatches are fatal because the loops index both sides by kept's size. ASSERT only
    // leaves this function, so the caller carries on afterwards.
    ASSERT_EQ(kept.batches.size(), fresh.batches.size()) << "after " << after;
    for (std::size_t b = 0; b < kept.batches.size(); ++b) {
        const LookBatch& k = kept.batches[b];
        const LookBatch& f = fresh.batches[b];
        // Batches are paired by position, so the same looks in another order also fail.
        ASSERT_EQ(k.look, f.look) << "after " << after;
        ASSERT_EQ(k.instances.size(), f.instances.size()) << k.look << " after " << after;
        for (std::size_t i = 0; i < k.instances.size(); ++i) {
            const RenderInstance& a = k.instances[i];
            const RenderInstance& c = f.instances[i];
            EXPECT_EQ(a.object, c.object) << k.look << " #" << i << " after " << after;
            EXPECT_TRUE(SameBits(a.model, c.model)) << k.look << " #" << i << " model after " << after;
            EXPECT_TRUE(SameBits(a.tint, c.tint) && SameBits(a.team, c.team))
                << k.look << " #" << i << " colours after " << after;
            EXPECT_EQ(a.layerBit, c.layerBit) << after;
            EXPECT_TRUE(SameBits(a.seed, c.seed) && SameBits(a.progress, c.progress)) << after;
        }
    }
    ASSERT_EQ(kept.bursts.size(), fresh.bursts.size()) << "after " << after;
    for (std::size_t i = 0; i < kept.bursts.size(); ++i) {
        const ParticleBurst& a = kept.bursts[i];
        const ParticleBurst& c = fresh.bursts[i];
        EXPECT_EQ(a.object, c.object) << "burst #" << i << " after " << after;
        EXPECT_TRUE(SameBits(a.position, c.position) && SameBits(a.color, c.color) &&
                    SameBits(a.age, c.age) && SameBits(a.radius, c.radius) && a.seed == c.seed &&
                    a.emitting == c.emitting)
            << "burst #" << i << " after " << after;
    }
}

}  // namespace orc::render_test
