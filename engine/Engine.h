#pragma once
// The whole API of the arithmetic engine in one include, for tests and benchmarks.
#include "engine/BigFraction.h"
#include "engine/BigInteger.h"
#include "engine/BigPoly.h"
#include "engine/Factor.h"
#include "engine/Failures.h"
#include "engine/FiniteField.h"
#include "engine/Limits.h"
#include "engine/Notation.h"
#include "engine/PolyOps.h"
#include "engine/Primality.h"
#include "engine/PrimitivePolys.h"
#include "engine/Roots.h"
