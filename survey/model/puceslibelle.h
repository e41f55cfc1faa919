#pragma once
// The bullet and picture-link pieces that labels and tables of questions
// share.
#include <QString>

class TObjetDV;

// The element uses a question bullet and its file exists.
bool IsPuceQuestionValide(const TObjetDV& Element);
// A picture that opens `Lien` in a new window. A link with a drive is
// written as its bare file name (the file is copied beside the pages); the
// picture always is.
QString GenLienImage(const QString& ImageFile, const QString& Lien);
