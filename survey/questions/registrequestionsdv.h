#pragma once
// Start-up registration of the question element classes, so that stored
// records and the XML import re-create them from their class names. The
// program calls it once, after the element classes of the lower libraries,
// before any document is read; test binaries that load questions call it
// too. A second call changes nothing.
void RegistreClassesQuestionsDV();
