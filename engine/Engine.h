#pragma once
// Everything the calculator uses from the arithmetic engine.
#include "engine/BigFraction.h"
#include "engine/BigInteger.h"
#include "engine/BigPoly.h"
#include "engine/Factor.h"
#include "engine/Failures.h"
#include "engine/FiniteField.h"
#include "engine/PolyOps.h"
#include "engine/Roots.h"
