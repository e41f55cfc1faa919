#pragma once
// Registers the page-script emitters of this library with the page writer.
void EnregistreEmetteursScripts();
