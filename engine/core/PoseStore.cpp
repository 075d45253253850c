#include "engine/core/PoseStore.h"

#include <algorithm>

namespace engine {

PoseStore::~PoseStore() {
  for (PoseChangeList* list : m_lists) list->ForgetStore(*this);
}

PoseHandle PoseStore::Create(Transform& owner) {
  Slot s;
  if (!m_free.empty()) {
    s = m_free.back();
    m_free.pop_back();
    const std::uint32_t generation = m_records[s].generation;
    m_records[s] = Record{};
    m_records[s].generation = generation;
  } else {
    s = static_cast<Slot>(m_records.size());
    m_records.emplace_back();
    m_owners.push_back(nullptr);
    m_firstChild.push_back(kNone);
    m_nextSibling.push_back(kNone);
  }
  m_owners[s] = &owner;
  m_firstChild[s] = kNone;
  m_nextSibling[s] = kNone;
  return HandleOf(s);
}

void PoseStore::Release(Slot s) {
  while (m_firstChild[s] != kNone) SetParent(m_firstChild[s], kNone);
  Record& r = m_records[s];
  while (r.firstWatch != kNone) RemoveWatch(s, r.firstWatch, kNone);
  Unlink(s);
  r.parent = kNone;
  ++r.generation;  // every handle to the old pose is stale now
  m_owners[s] = nullptr;
  m_free.push_back(s);
}

void PoseStore::SetLocalRotation(Slot s, Quat q) {
  m_records[s].rotation = q.Normalized();
  RefreshTrivial(s);
}

void PoseStore::SetLocalScale(Slot s, Vec3 scale) {
  m_records[s].scale = scale;
  RefreshTrivial(s);
}

void PoseStore::RefreshTrivial(Slot s) {
  Record& r = m_records[s];
  r.trivial = r.rotation == Quat::Identity() && r.scale == Vec3::One();
  NoteChange(s);
}

void PoseStore::SetParent(Slot s, Slot parent) {
  Record& r = m_records[s];
  if (r.parent != parent) {
    // The watches of this subtree move with it.
    const std::int64_t moved = r.watches + r.watchedBelow;
    if (moved) AddWatchedBelow(r.parent, -moved);
    Unlink(s);
    r.parent = parent;
    Link(s);
    if (moved) AddWatchedBelow(parent, moved);
  }
  NoteChange(s);
}

void PoseStore::Link(Slot s) {
  const Slot parent = m_records[s].parent;
  if (parent == kNone) return;
  m_nextSibling[s] = m_firstChild[parent];
  m_firstChild[parent] = s;
}

void PoseStore::Unlink(Slot s) {
  const Slot parent = m_records[s].parent;
  if (parent == kNone) return;
  Slot* link = &m_firstChild[parent];
  while (*link != kNone && *link != s) link = &m_nextSibling[*link];
  if (*link == s) *link = m_nextSibling[s];
  m_nextSibling[s] = kNone;
}

std::size_t PoseStore::ChildCount(Slot s) const {
  std::size_t count = 0;
  for (Slot c = m_firstChild[s]; c != kNone; c = m_nextSibling[c]) ++count;
  return count;
}

void PoseStore::AddWatchedBelow(Slot from, std::int64_t delta) {
  for (Slot t = from; t != kNone; t = m_records[t].parent) {
    Record& r = m_records[t];
    r.watchedBelow = static_cast<std::uint32_t>(static_cast<std::int64_t>(r.watchedBelow) + delta);
  }
}

void PoseStore::NoteWatches(std::uint32_t watch) const {
  for (; watch != kNone; watch = m_watchRecords[watch].next) {
    const WatchRecord& w = m_watchRecords[watch];
    w.list->Note(w.id);
  }
}

void PoseStore::NoteBelow(Slot s) const {
  for (Slot c = m_firstChild[s]; c != kNone; c = m_nextSibling[c]) {
    const Record& r = m_records[c];
    if (r.firstWatch != kNone) NoteWatches(r.firstWatch);
    if (r.watchedBelow != 0) NoteBelow(c);
  }
}

void PoseStore::Watch(Slot s, PoseChangeList& list, int id) {
  std::uint32_t watch;
  if (!m_freeWatchRecords.empty()) {
    watch = m_freeWatchRecords.back();
    m_freeWatchRecords.pop_back();
  } else {
    watch = static_cast<std::uint32_t>(m_watchRecords.size());
    m_watchRecords.emplace_back();
  }
  Record& r = m_records[s];
  m_watchRecords[watch] = {&list, id, r.firstWatch};
  r.firstWatch = watch;
  ++r.watches;
  AddWatchedBelow(r.parent, 1);
  if (std::find(m_lists.begin(), m_lists.end(), &list) == m_lists.end()) m_lists.push_back(&list);
  list.AddStore(*this);
}

void PoseStore::Unwatch(Slot s, const PoseChangeList& list, int id) {
  std::uint32_t previous = kNone;
  for (std::uint32_t w = m_records[s].firstWatch; w != kNone; previous = w, w = m_watchRecords[w].next) {
    if (m_watchRecords[w].list == &list && m_watchRecords[w].id == id) {
      RemoveWatch(s, w, previous);
      return;
    }
  }
}

void PoseStore::RemoveWatch(Slot s, std::uint32_t watch, std::uint32_t previous) {
  Record& r = m_records[s];
  const std::uint32_t next = m_watchRecords[watch].next;
  if (previous == kNone) {
    r.firstWatch = next;
  } else {
    m_watchRecords[previous].next = next;
  }
  m_watchRecords[watch] = WatchRecord{};
  m_freeWatchRecords.push_back(watch);
  --r.watches;
  AddWatchedBelow(r.parent, -1);
}

void PoseStore::DropWatchesOf(const PoseChangeList& list) {
  for (Slot s = 0; s < m_records.size(); ++s) {
    std::uint32_t previous = kNone;
    std::uint32_t w = m_records[s].firstWatch;
    while (w != kNone) {
      const std::uint32_t next = m_watchRecords[w].next;
      if (m_watchRecords[w].list == &list) {
        RemoveWatch(s, w, previous);
      } else {
        previous = w;
      }
      w = next;
    }
  }
  std::erase(m_lists, &list);
}

PoseStore::Slot PoseStore::MoveTo(Slot s, PoseStore& target, Slot targetParent) {
  Transform& owner = *m_owners[s];
  const Slot moved = target.Create(owner).slot;
  const Record& from = m_records[s];
  Record& to = target.m_records[moved];
  to.position = from.position;
  to.rotation = from.rotation;
  to.scale = from.scale;
  to.trivial = from.trivial;
  target.SetParent(moved, targetParent);
  for (std::uint32_t w = from.firstWatch; w != kNone; w = m_watchRecords[w].next) {
    target.Watch(moved, *m_watchRecords[w].list, m_watchRecords[w].id);
    m_watchRecords[w].list->Note(m_watchRecords[w].id);
  }
  return moved;
}

Quat PoseStore::WorldRotation(Slot s) const {
  const Record& r = m_records[s];
  return r.parent == kNone ? r.rotation : WorldRotation(r.parent) * r.rotation;
}

Vec3 PoseStore::LossyScale(Slot s) const {
  const Record& r = m_records[s];
  return r.parent == kNone ? r.scale : Vec3::Scale(LossyScale(r.parent), r.scale);
}

void PoseStore::WorldPose(Slot s, Vec3& position, Quat& rotation, Vec3& lossyScale) const {
  const Record& here = m_records[s];
  if (here.parent == kNone) {
    position = here.position;
    rotation = here.rotation;
    lossyScale = here.scale;
    return;
  }
  // The chain from here to the root; deeper ones take the three walks.
  constexpr int kMaxDepth = 16;
  Slot chain[kMaxDepth];
  int depth = 0;
  for (Slot t = s; t != kNone; t = m_records[t].parent) {
    if (depth == kMaxDepth) {
      position = WorldPosition(s);
      rotation = WorldRotation(s);
      lossyScale = LossyScale(s);
      return;
    }
    chain[depth++] = t;
  }
  // The same order of operations as the separate calls: points go up from
  // here, rotations and scales compose from the root down.
  Vec3 p = here.position;
  for (int i = 1; i < depth; ++i) p = ToParentSpace(chain[i], p);
  Quat r = m_records[chain[depth - 1]].rotation;
  Vec3 sc = m_records[chain[depth - 1]].scale;
  for (int i = depth - 2; i >= 0; --i) {
    r = r * m_records[chain[i]].rotation;
    sc = Vec3::Scale(sc, m_records[chain[i]].scale);
  }
  position = p;
  rotation = r;
  lossyScale = sc;
}

// Walks up once, applying each level's own pose: linear in the depth, and
// exact for any combination of rotations and scales.
Vec3 PoseStore::TransformPoint(Slot s, Vec3 local) const {
  Vec3 p = local;
  for (Slot t = s; t != kNone; t = m_records[t].parent) p = ToParentSpace(t, p);
  return p;
}

Vec3 PoseStore::FromParentSpace(Slot s, Vec3 p) const {
  const Record& r = m_records[s];
  p -= r.position;
  if (r.trivial) return p;
  p = r.rotation.Inverse() * p;
  auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : 0.f; };
  return {safeDiv(p.x, r.scale.x), safeDiv(p.y, r.scale.y), safeDiv(p.z, r.scale.z)};
}

Vec3 PoseStore::InverseTransformPoint(Slot s, Vec3 world) const {
  // Undo the levels from the root down to this one.
  constexpr int kMaxDepth = 64;
  Slot chain[kMaxDepth];
  int depth = 0;
  for (Slot t = s; t != kNone && depth < kMaxDepth; t = m_records[t].parent) chain[depth++] = t;
  Vec3 p = world;
  for (int i = depth - 1; i >= 0; --i) p = FromParentSpace(chain[i], p);
  return p;
}

}  // namespace engine
