#pragma once
#include <QString>

// Why a saved file cannot take the place of what `path` names (a folder, a pipe, a
// device: a file written beside and renamed over it would replace it, and a pipe
// opened for writing waits for a reader); empty when it can.
QString refusedSaveTarget(const QString &path);
