#include "engine/core/RefTarget.h"

namespace engine {

RefTarget::~RefTarget() {
  if (!m_token) return;
  m_token->alive = false;
  if (m_token->refs == 0) delete m_token;
}

detail::LifeToken* RefTarget::AcquireLifeToken() {
  if (!m_token) m_token = new detail::LifeToken();
  return m_token;
}

}  // namespace engine
