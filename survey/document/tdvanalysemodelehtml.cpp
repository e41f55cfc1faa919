/*
 * Parses an HTML page template once and notes the positions of its buttons, progress bar and "[]"
 * text. Those positions are indexes into the parsed items of FTagParser, which stays unchanged
 * while pages are made from FTagParserModif. Analyse does not fill that working copy, so
 * ReinitModele must follow it and run again before each page.
 */
#include "survey/document/tdvanalysemodelehtml.h"

#include "base/tagsearches.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tparambarreprogression.h"

TDVAnalyseModeleHTML::TDVAnalyseModeleHTML()
    : FBarreProgression(New<TParamBarreProgression>()), FBoutonsDVS(std::make_unique<TLBoutonDVS>())
{
    InitActionTSL(FTSLCodeAction);
}

TDVAnalyseModeleHTML::~TDVAnalyseModeleHTML() = default;

// Each token is stored with its action's numeric code, which lets Analyse go from a "dvs" value
// straight back to the action.
void TDVAnalyseModeleHTML::InitActionTSL(TStringListInt& TS)
{
    TS.Clear();
    for (TTActBarreNavig action :
         {TTActBarreNavig::tbnAllerA_A, TTActBarreNavig::tabSuivant, TTActBarreNavig::tabPrecedent,
          TTActBarreNavig::tabAnnuler, TTActBarreNavig::tbnPrecedent, TTActBarreNavig::tbnAllerA,
          TTActBarreNavig::tbnImprimePDF, TTActBarreNavig::tbnCloseWindow, TTActBarreNavig::tabEnvoyer,
          TTActBarreNavig::tbnSaveNumPageDans, TTActBarreNavig::tbnImprime, TTActBarreNavig::tabRecalculer,
          TTActBarreNavig::tbnPersonnaliser})
        TS.Add(GetBaliseBoutonDV(action), static_cast<qint32>(action));
}

bool TDVAnalyseModeleHTML::IsBarreProgression() const
{
    return FBarreProgression->IndexTagDansModele != -1;
}

void TDVAnalyseModeleHTML::Analyse(const QString& Fichier)
{
    FTagParser.LoadFromFile(Fichier, true);
    FBoutonsDVS->Clear();
    FBarreProgression->IndexTagDansModele = ChercheTexteExact(FTagParser, QStringLiteral("[PROGBAR]"), 0);
    FIdxCrochet = ChercheTexteExact(FTagParser, QStringLiteral("[]"), 0);
    for (int i = 0; i < FTagParser.Count(); ++i) {
        const TTag* tag = FTagParser.GetTag(i);
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        const QString jeton = tag->GetValeur(QStringLiteral("dvs"));
        // Tags without a "dvs" value and those with an unknown token both end as -1 and are passed
        // over.
        const int code = jeton.isEmpty() ? -1 : FTSLCodeAction.IndexOf(jeton);
        if (code < 0)
            continue;
        // An action that appears on two tags gives two buttons, each with its own position.
        TBoutonDVS* bouton = FBoutonsDVS->Add();
        bouton->SetAction(static_cast<TTActBarreNavig>(FTSLCodeAction.GetEntier(code)));
        bouton->SetIndexTagDansModele(i);
        FBoutonsDVS->SetAnalyseModeleHTML(this);
    }
}

void TDVAnalyseModeleHTML::Clear()
{
    FTagParser.Clear();
    FTagParserModif.Clear();
    FBoutonsDVS->Clear();
    FBarreProgression->Init();
    FIdxCrochet = -1;
}

void TDVAnalyseModeleHTML::ReinitModele()
{
    FTagParserModif.Clear();
    // When no template was parsed, the working copy just stays empty.
    if (FTagParser.Count() > 0)
        FTagParserModif.Assign(FTagParser);
}

bool TDVAnalyseModeleHTML::IsActionExists(TTActBarreNavig Action) const
{
    return FBoutonsDVS->IndexOfAction(Action) >= 0;
}
