#pragma once

#include <array>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/battle/CombatController.h"

namespace orc {
class Collider;
class ParticleEffect;
}  // namespace orc

namespace orc::game {

// Hits like any fighter and looses a visual arrow at the target (the damage is dealt at once).
class ArcherCombatController : public CombatController {
public:
    static constexpr const char* kArrowResource = "Effects/Arrow";
    const TemplateRef& Projectile() const { return _projectile; }

protected:
    void LoadAdditionalResources() override;
    void AttackSpecialEffect(GameObject& target) override;

private:
    TemplateRef _projectile;
};

// Hits every mob (at most 20) within a small radius of its target, with a charge and an explosion.
class MageCombatController : public CombatController {
public:
    static constexpr int kMaxHits = 20;

    void SetMagicExplosionTemplate(TemplateRef explosionTemplate) {
        _magicExplosionTemplate = std::move(explosionTemplate);
    }
    void SetChargeEffect(ParticleEffect* effect);
    void SetAreaAttackRadius(float radius) { _areaAttackRadius = radius; }
    float AreaAttackRadius() const { return _areaAttackRadius; }

    void Attack(CombatController& target) override;

protected:
    void AttackSpecialEffect(GameObject& target) override;

private:
    Routine ChargeAndExplode(Ref<GameObject> target, Vec3 lastKnownPosition);

    TemplateRef _magicExplosionTemplate;
    Ref<ParticleEffect> _chargeEffect;
    float _areaAttackRadius = 4.0f;
    std::array<Collider*, kMaxHits> _hits{};
};

// Restores an ally's health by its Strength instead of dealing damage, with a glow.
class HealerController : public CombatController {
public:
    static constexpr float kGlowSeconds = 2.0f;

    void SetChargeEffect(ParticleEffect* effect);
    void Attack(CombatController& target) override;

protected:
    void AttackSpecialEffect(GameObject& target) override;

private:
    Routine Glow();

    Ref<ParticleEffect> _chargeEffect;
};

}  // namespace orc::game
