#pragma once

namespace rb {

// Where an analytics item came from or went to.
enum class VantrelItemSource { Advert, InGame };

} // namespace rb
