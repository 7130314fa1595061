/*
 * Registers a builder under a name for each unit, each mob and the effects and drops of battle; a
 * builder fills a root object with components and children. Units and mobs share one path: BodyOf
 * picks size and attack kind, BuildFighter assembles the parts, and BuildUnit or BuildMob then
 * sets side, name and extras on the combat component it returns. The order of the steps in
 * BuildFighter matters, because some components look for others that must already be there.
 */
#include "game/battle/BattleTemplates.h"
#include "game/audio/GameSounds.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderable.h"
#include "engine/render/WorldBar.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/CombatKinds.h"
#include "game/battle/FighterTags.h"
#include "game/battle/FollowPathScript.h"
#include "game/battle/HealthBarScript.h"
#include "game/battle/UnitMovementControl.h"
#include "game/items/LootTemplates.h"
#include "game/items/MobDrop.h"

namespace orc::game {

namespace {

using Unit = Enums::UnitNames;
using Mob = Enums::EnemyUnitNames;

// Many fighters strike at once; each blow stays in the background.
constexpr float kAttackSoundVolume = 0.35f;
// A little wider than the broadest fighter, in world units.
constexpr Vec2 kHealthBarSize{1.6f, 0.22f};

// How a fighter's body is built: its size on the navigation mesh and how it attacks.
enum class AttackKind { Melee, Arrows, Area, Heal };

// The defaults describe an ordinary melee fighter; both BodyOf overloads fall back to them for
// kinds without numbers of their own.
struct Body {
    float radius = 0.5f;
    float height = 2.0f;
    AttackKind attack = AttackKind::Melee;
};

Body BodyOf(Unit unit) {
    // There is no default label, so a compiler that checks enum switches can report a new unit
    // without a case. Until it gets one, the final return gives it the default body.
    switch (unit) {
        case Unit::Archer:
        case Unit::Crossbowman:
            return {0.5f, 2.0f, AttackKind::Arrows};
        case Unit::Knight:
            return {0.7f, 2.6f, AttackKind::Melee};
        case Unit::Mage:
            return {0.5f, 2.0f, AttackKind::Area};
        case Unit::Priest:
            return {0.5f, 2.0f, AttackKind::Heal};
        case Unit::Swordsman:
        case Unit::Infantry:
            break;
    }
    return {};
}

Body BodyOf(Mob mob) {
    switch (mob) {
        case Mob::OrcArcher:
            return {0.5f, 2.0f, AttackKind::Arrows};
        case Mob::OrcHeavyInfantryBoss:
            return {0.9f, 3.2f, AttackKind::Melee};
        case Mob::OrcLightCavalry:
            return {0.7f, 2.6f, AttackKind::Melee};
        case Mob::OrcHeavyInfantry:
        case Mob::OrcSpearman:
            break;
    }
    return {};
}

ParticleEffect& AddEffect(GameObject& parent, const char* name, float duration, float lifetime,
                          bool looping) {
    // A child object of its own lets the effect move with the parent without adding a component to
    // the parent itself.
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    auto* effect = object.AddComponent<ParticleEffect>();
    effect->SetDuration(duration);
    effect->SetParticleLifetime(lifetime);
    effect->SetLooping(looping);
    return *effect;
}

// Every kind is returned as the common base, so the callers set side and name without knowing
// which controller was made. Melee has no subclass and uses the base itself.
CombatController& AddCombat(GameObject& root, AttackKind attack) {
    switch (attack) {
        case AttackKind::Arrows:
            return *root.AddComponent<ArcherCombatController>();
        case AttackKind::Area: {
            auto* mage = root.AddComponent<MageCombatController>();
            // This must be the name under which Register files BuildMagicExplosion.
            mage->SetMagicExplosionTemplate(TemplateRef{BattleTemplates::kMagicExplosion});
            mage->SetChargeEffect(&AddEffect(root, "Charge", 1.0f, 0.3f, true));
            return *mage;
        }
        case AttackKind::Heal: {
            auto* healer = root.AddComponent<HealerController>();
            healer->SetChargeEffect(&AddEffect(root, "Charge", 2.0f, 0.3f, true));
            return *healer;
        }
        case AttackKind::Melee:
            break;
    }
    return *root.AddComponent<CombatController>();
}

// The parts every fighter has, the combat kind first so that its movement partner finds it.
CombatController& BuildFighter(GameObject& root, const Body& body, std::string look,
                               const GameSounds::Sound& attackSound) {
    World& world = root.world();
    NavAgentParams agent;
    agent.radius = body.radius;
    agent.height = body.height;
    agent.acceleration = 20.0f;
    root.AddComponent<NavMeshAgent>(agent);
    // The offset lifts the capsule by half its height, 1.3 for a body of 2.6, so that its foot and
    // not its middle is at the root's origin.
    root.AddComponent<CapsuleCollider>(body.radius, body.height, CapsuleAxis::Y,
                                       Vec3{0.0f, body.height / 2, 0.0f});
    // Before the combat component, which takes the first sound player among the children.
    auto* sound = world.CreateObject("AttackSound", &root.transform()).AddComponent<AudioSource>();
    sound->SetClip(GameSounds::Clip(attackSound));
    sound->SetVolume(kAttackSoundVolume);
    CombatController& combat = AddCombat(root, body.attack);
    root.AddComponent<UnitMovementControl>();
    GameObject& model = world.CreateObject("Model", &root.transform());
    model.AddComponent<Animator>();
    model.AddComponent<Renderable>(std::move(look));
    GameObject& bar = world.CreateObject("HealthBar", &root.transform());
    // The bar floats 0.6 above the top of the body: at 2.6 for a height of 2.0, at 3.8 for the
    // boss with 3.2.
    bar.transform().SetLocalPosition({0.0f, body.height + 0.6f, 0.0f});
    bar.transform().SetLocalScale(Vec3::One() * HealthBarScript::kShownScale);
    // Before the script, which takes it when it wakes.
    bar.AddComponent<WorldBar>()->SetSize(kHealthBarSize);
    bar.AddComponent<HealthBarScript>();
    return combat;
}

// The attack kind decides the sound; the unit itself matters only among the arrow shooters, where
// the crossbowman differs from the rest.
const GameSounds::Sound& AttackSoundOf(Unit unit, AttackKind attack) {
    switch (attack) {
        case AttackKind::Arrows:
            return unit == Unit::Crossbowman ? GameSounds::kCrossbowAttack : GameSounds::kBowAttack;
        case AttackKind::Area:
            return GameSounds::kMagicAttack;
        case AttackKind::Heal:
            return GameSounds::kHealAttack;
        case AttackKind::Melee:
            break;
    }
    return GameSounds::kSwordAttack;
}

void BuildUnit(GameObject& root, Unit unit) {
    const Body body = BodyOf(unit);
    CombatController& combat =
        BuildFighter(root, body, "unit." + Enums::GetEnumName(unit), AttackSoundOf(unit, body.attack));
    combat.SetIsPlayerUnit(true);
    combat.SetUnitName(unit);
    // Does not loop, unlike the charge effects of mage and healer, so each play ends by itself.
    combat.SetHealEffect(&AddEffect(root, "HealGlow", 0.5f, 0.5f, false));
}

void BuildMob(GameObject& root, Mob mob) {
    // Mobs are moved to a layer of their own, while BuildUnit leaves the root's layer as it was.
    root.SetLayer(FighterTags::kMobLayer);
    const Body body = BodyOf(mob);
    CombatController& combat =
        BuildFighter(root, body, "mob." + Enums::GetEnumName(mob),
                     body.attack == AttackKind::Arrows ? GameSounds::kBowAttack : GameSounds::kOrcAttack);
    combat.SetIsPlayerUnit(false);
    combat.SetEnemyUnitName(mob);
    combat.SetMobDropTemplate(TemplateRef{BattleTemplates::kMobDrop});
}

void BuildArrow(GameObject& root) {
    // Speed and arrival distance stay at the defaults in Arrow, 130 and 5.
    root.AddComponent<Arrow>();
    root.AddComponent<Renderable>("arrow");
}

void BuildMagicExplosion(GameObject& root) {
    root.AddComponent<MagicExplosion>();
    root.AddComponent<Renderable>("effect.magic");
    // May be added after MagicExplosion, which looks for its particles only when first shown. The
    // effect has to end by itself: one that loops would keep the object from going back to its
    // pool.
    auto* effect = root.AddComponent<ParticleEffect>();
    effect->SetDuration(0.5f);
    effect->SetParticleLifetime(0.5f);
}

void BuildTapMarker(GameObject& root) {
    root.AddComponent<DamageAreaEffect>();
    root.AddComponent<Renderable>("effect.tap");
    auto* effect = root.AddComponent<ParticleEffect>();
    effect->SetDuration(0.4f);
    effect->SetParticleLifetime(0.6f);
}

// Short arcs out of the mob along the drop's +x, rising and falling; stretched and turned per drop.
void BuildMobDrop(GameObject& root) {
    World& world = root.world();
    auto* drop = root.AddComponent<MobDrop>();
    // Start, middle and end point of each arc, relative to the drop: the first leaves at height
    // 0.8, passes 2.6 at x = 1.2 and ends at 0.4 at x = 2.5.
    const std::vector<std::vector<Vec3>> arcs = {
        {{0.0f, 0.8f, 0.0f}, {1.2f, 2.6f, 0.3f}, {2.5f, 0.4f, 0.5f}},
        {{0.0f, 0.8f, 0.0f}, {1.6f, 3.2f, -0.4f}, {3.2f, 0.4f, -0.6f}},
        {{0.0f, 0.8f, 0.0f}, {2.0f, 2.2f, 0.0f}, {4.0f, 0.4f, 0.2f}},
    };
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        GameObject& curve = world.CreateObject("DropPath" + std::to_string(i + 1), &root.transform());
        drop->AddPath(curve.AddComponent<PathCreator>(BezierPath::ThroughPoints(arcs[i])));
    }
    // One look for each resource type, so a new type gets its object here without further code;
    // its renderable name is built from the enum name.
    for (const auto type : Enums::GetEnumValues<Enums::ResourceType>()) {
        GameObject& look = world.CreateObject(Enums::GetEnumName(type) + "Drop", &root.transform());
        auto* follower = look.AddComponent<FollowPathScript>();
        // The look stays at the end of its arc instead of starting over or running back.
        follower->SetEndOfPath(EndOfPathInstruction::Stop);
        look.AddComponent<Renderable>("drop." + Enums::GetEnumName(type));
        // Every look starts hidden, so a fresh drop shows no resource until one of them is
        // activated.
        look.SetActive(false);
        drop->SetDropLook(type, follower);
    }
}

}  // namespace

// The enum name is part of the key, so renaming an enumerator renames its template as well; Archer
// gives Units/Archer. Register uses this same function, which keeps both sides in step.
std::string BattleTemplates::UnitTemplateName(Enums::UnitNames unitName) {
    return "Units/" + Enums::GetEnumName(unitName);
}

std::string BattleTemplates::MobTemplateName(Enums::EnemyUnitNames enemyUnitName) {
    return "Mobs/" + Enums::GetEnumName(enemyUnitName);
}

// Looping over the enum values gives every unit and mob a template, even one that BodyOf has no
// numbers for.
void BattleTemplates::Register(TemplateRegistry& templates) {
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        // The unit is captured by value, because the builder can run long after this loop variable
        // is gone.
        templates.Register(UnitTemplateName(unit), [unit](GameObject& root) { BuildUnit(root, unit); });
    }
    for (const Mob mob : Enums::GetEnumValues<Mob>()) {
        templates.Register(MobTemplateName(mob), [mob](GameObject& root) { BuildMob(root, mob); });
    }
    templates.Register(kArrow, BuildArrow);
    templates.Register(kMagicExplosion, BuildMagicExplosion);
    templates.Register(kTapMarker, BuildTapMarker);
    templates.Register(kMobDrop, BuildMobDrop);
    // Loot templates go into the same registry, so one call to this method registers both sets.
    LootTemplates::Register(templates);
}

}  // namespace orc::game
