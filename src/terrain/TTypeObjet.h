// The kinds of object placed on the island.
#pragma once

enum class TTypeObjet { batiment, arbre };
