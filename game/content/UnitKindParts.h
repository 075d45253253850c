#pragma once

#include "game/content/UnitKinds.h"

namespace game {

// The parts adders of the roster (see UnitKinds.cpp): each gives its kind a
// Mover on "Brain", its behaviour with the kind's state slots
// (UnitStatePresets), its attack with the authored numbers, and a
// UnitSpriteAnimation on "Model" playing the kind's attack states.
//
// Turning: the unit's facing is the Model's, turned by Mover::Rotate at the
// kind's rotation speed; the path agent's own automatic rotation is switched
// off (UnitTemplates), so one hand turns the unit.
// The king: a fighter whose behaviour is KingBehaviour, its figure the blinking sprite.
void AddKingParts(UnitParts& parts);
// The main building: MainBuildingBehaviour with its gold delivery point; no mover, no attack.
void AddCastleParts(UnitParts& parts);
void AddSwordsmanParts(UnitParts& parts);
void AddDogParts(UnitParts& parts);
void AddNinjaParts(UnitParts& parts);
void AddArcherParts(UnitParts& parts);
void AddJavelineerParts(UnitParts& parts);
void AddFireMageParts(UnitParts& parts);
void AddBlastMageParts(UnitParts& parts);
void AddFlameWeaverParts(UnitParts& parts);
void AddHealerParts(UnitParts& parts);
void AddBruteParts(UnitParts& parts);
void AddHunterParts(UnitParts& parts);
// Walks between mines and its base: mover, follower of its moving target and
// animation; its economy behaviour is added by the economy's content.
void AddMinerParts(UnitParts& parts);
void AddMineParts(UnitParts& parts);
// A wild dog of no side: the Dog's numbers, a bounty when killed.
void AddNeutralDogParts(UnitParts& parts);
// The player's champion: a stick mover and a wide sword swing on command.
void AddHeroParts(UnitParts& parts);

}  // namespace game
