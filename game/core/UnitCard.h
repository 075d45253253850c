#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace game {

// One kind of unit as the player collects it. Its numbers are not stored here:
// each is read from the parameter table under "<unitNameKey>_<name>" whenever it
// is asked for. Cards are shared assets (one record per kind for the whole
// process), so `amount` and `level` are one value per unit kind.
class UnitCard {
 public:
  std::string name;             // asset name; a name containing "unused" keeps the card out of the collection
  std::string cardBack;         // card picture, also the unit's logo on battle buttons
  std::string cardBackGrey;     // picture of a locked or exhausted card
  std::string unitNameKey;      // the unit's key word ("King", "Dog"): prefix of its parameter and save keys
  float summonDuration = 0.5f;  // seconds a summon (or a mine construction) takes
  int defaultLevel = -1;        // level before any save exists; -1 = locked
  std::string unitName;
  std::string unitDescription;
  std::string unitDamageType;
  int amount = 0;  // copies owned; loaded and saved
  int level = -1;  // -1 locked, 0 the first level (shown as 1)

  float GetParameterFloat(std::string_view key) const;
  int GetParameterInt(std::string_view key) const;  // truncated toward zero

  int Cost() const;              // battle gold
  float CardDefSpawnCd() const;  // seconds
  float CardDefHealth() const;
  float CardDefDamage() const;
  float CardDefMovSpeed() const;
  int CardUnlockChance() const;  // weight in random card drops
  int CardUnlockLevel() const;   // player level from which the card can drop
  int CardDefaultAmount() const;

  const std::string& UnitName() const { return unitName; }
  std::string UnitTemplatePath() const { return "SpriteUnits/" + unitNameKey + " Sprite"; }
  bool IsUnlocked() const { return level != -1; }
  bool ReachedMaxLevel() const;

  std::string CardAmSavedPrefsId() const { return unitNameKey + "_savedAm"; }
  std::string CardLvlSavedPrefsId() const { return unitNameKey + "_savedLvl"; }
  // Ownership from the preference store; absent keys give the authored defaults.
  void LoadData();
  // Writes level, then amount, and flushes the store.
  void Save() const;
  // Loads, adds copies, unlocks at level 0 if locked, saves (PlayerCardsData::IncreaseCardAmountBy).
  void IncreaseAmountBy(int by);
};

using UnitCardPtr = std::shared_ptr<UnitCard>;

}  // namespace game
