#pragma once
// The answer slots of a closed question answered by clicking the areas of a
// picture, and their click handler; written into the page script and into
// the image-map page of the main window.
class TStringList;

void GenJvsReponseQuali(TStringList& Script);
