/*
 * Creates a target's life token on first request and marks it dead in the destructor; whichever
 * goes last, target or final Ref, returns it to the pool.
 */
#include "engine/core/RefTarget.h"

#include "engine/core/internal/LifeTokenPool.h"

namespace engine {

RefTarget::~RefTarget() {
  if (!m_token) return;
  m_token->alive = false;
  // With Refs remaining, the last one frees it in Ref::Release.
  if (m_token->refs == 0) FreeLifeToken(m_token);
}

detail::LifeToken* RefTarget::AcquireLifeToken() {
  if (!m_token) m_token = core_internal::LifeTokenPool::Instance().Allocate();
  return m_token;
}

void RefTarget::FreeLifeToken(detail::LifeToken* token) { core_internal::LifeTokenPool::Instance().Free(token); }

}  // namespace engine
