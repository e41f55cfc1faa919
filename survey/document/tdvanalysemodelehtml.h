#pragma once
// The analysis of an HTML page template, made once per generation: its
// button tags (found by their "dvs" token), its progress-bar and "[]"
// tokens. Generation edits a working copy that each page starts afresh.
#include "base/tstringlistint.h"
#include "base/ttagparserhtml.h"
#include "platform/tobject.h"
#include "survey/document/boutonsdv.h"

#include <memory>
#include <QString>

class TLBoutonDVS;
class TParamBarreProgression;

class TDVAnalyseModeleHTML : public TObject
{
public:
    TDVAnalyseModeleHTML();
    ~TDVAnalyseModeleHTML() override;
    TDVAnalyseModeleHTML(const TDVAnalyseModeleHTML&) = delete;
    TDVAnalyseModeleHTML& operator=(const TDVAnalyseModeleHTML&) = delete;
    QString ClassName() const override { return QStringLiteral("TDVAnalyseModeleHTML"); }

    // Parses the template (a missing file gives an empty one) and finds its
    // tokens and button tags.
    void Analyse(const QString& Fichier);
    // Both parses and the template buttons emptied, bar settings reset.
    void Clear();
    // The working copy back to the untouched template.
    void ReinitModele();
    bool IsActionExists(TTActBarreNavig Action) const;
    // The template token of each action, with the action's code.
    static void InitActionTSL(TStringListInt& TS);

    TLBoutonDVS& BoutonsDVS() { return *FBoutonsDVS; }
    TTagParserHTML& TagParser() { return FTagParser; }
    TTagParserHTML& TagParserModif() { return FTagParserModif; }
    TParamBarreProgression& BarreProgression() { return *FBarreProgression; }
    int IdxCrochet() const { return FIdxCrochet; }
    bool IsBarreProgression() const;
    bool IsModele() const { return FTagParser.Count() > 0; }

private:
    int FIdxCrochet = -1; // the first text item "[]"
    std::unique_ptr<TParamBarreProgression> FBarreProgression;
    TStringListInt FTSLCodeAction;
    std::unique_ptr<TLBoutonDVS> FBoutonsDVS;
    TTagParserHTML FTagParser;
    TTagParserHTML FTagParserModif;
};
