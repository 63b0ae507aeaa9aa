#pragma once
// Her temper: violent, or calm and possessive. Fixed numbers (saved, compared).
enum class KuruneState { Yangire = 0, Yandere = 1 };
