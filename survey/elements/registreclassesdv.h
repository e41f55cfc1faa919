#pragma once
// Start-up registration of the survey element classes and of the command
// action classes, so that stored records are re-created from their class
// names. The program calls both once, elements first, before any document is
// read; test binaries that load documents call them too. A second call
// changes nothing.
//
// A class is registered once its whole stream block exists; until then its
// records load as placeholders that write them back unchanged.

void RegistreClassesObjetsDV();
void RegistreClassesActionsDV();
