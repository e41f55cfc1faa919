#pragma once
// The HTML flavour of the tokenizer: the content of SCRIPT and STYLE elements
// is kept as one raw text item, and the options of a SELECT element become
// the children of its start tag.
#include "base/t_tagparser.h"

class TStringList;

class TTagParserHTML : public T_TagParser
{
public:
    QString ClassName() const override { return QStringLiteral("TTagParserHTML"); }

    // Appends the existing files the page refers to (pictures, scripts, style
    // sheets, movies), each once, resolved against the page's folder.
    void FichiersAttache(TStringList& list) const;

protected:
    void TraiteTagAjoute(const QString& texte, int& index, bool& dansTag, int& position,
                         QString& accumulateur) override;

private:
    void LitOptions(TTag& select, const QString& contenu);
};
