#pragma once

// The recording window's stored skin: our own skin (resources/skin), packed at build time by
// the importer into the compressed stored-skin form.

#include <QByteArray>

/// The compressed data of the stored skin, as a stored skin component keeps them.
QByteArray RecordingSkinCompressedData();
