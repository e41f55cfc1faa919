/*
 * Turns the general markers of an HTML template, such as [Q] or [V], into markers of one question,
 * such as [Q5] or [V5], for a list of questions; correct answers and the sheet's constants go in
 * as plain values. GetHTML2 chooses between the template, filled by GenereModele, and the plain
 * table of GetHTML. GenereModele uses up the markers from top to bottom and starts another copy of
 * the template when they run out. SaveStream and LoadStream must handle the same fields in the
 * same order.
 */
#include "survey/elements/tdvtrifichescore.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/dvstextes.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/scripts/stylespage.h"

void TDVTriFicheScore::Init(const QString& Fld)
{
    TDVCstmTri::Init(Fld);
    LeTexte(STriFicheScore);
    InitFiche();
    Constantes.Clear();
}

QString TDVTriFicheScore::GetTypeObjet() const
{
    return STriFicheScore;
}

void TDVTriFicheScore::SaveStream(TStream& Flx)
{
    TDVCstmTri::SaveStream(Flx);
    EcritDebutFiche(Flx, TTypeTriFiche::ttfBonneReponse);
    // The constants go last, as one string with a pair per line. Trimming drops the final line
    // break, and also blanks at either end of the whole text.
    StreamWriteAnsiStr(Flx, Constantes.Text().trimmed());
}

void TDVTriFicheScore::LoadStream(TStream& Flx)
{
    TDVCstmTri::LoadStream(Flx);
    LecteurChamps l(Flx);
    LitDebutFiche(l);
    // When this field cannot be read, Constantes keeps what it held.
    QString constantes;
    if (l.Ansi(constantes))
        Constantes.SetText(constantes);
}

void TDVTriFicheScore::GetHTML(TObject*, TStringList& TSL, bool)
{
    GenTableauJetonsQV(LQuest, TSL);
}

namespace {

// The order matters: kinds up to jGA must be the whole text of an item, while later ones are
// searched for inside longer text. JetonsScore follows the same order, as does numerotes in
// GenereModele for the first four.
enum JetonScore { jQ, jV, jS, jGA, jISTAG, jISTXT, jIS, jCORR, NbJetonsScore };

const QString JetonsScore[NbJetonsScore] = {
    QStringLiteral("[Q]"),     QStringLiteral("[V]"),     QStringLiteral("[S]"),  QStringLiteral("[GA]"),
    QStringLiteral("[ISTAG("), QStringLiteral("[ISTXT("), QStringLiteral("[IS("), QStringLiteral("[CORR]")};

int ChercheJetonScore(const T_TagParser& Parser, int Jeton, int Depuis)
{
    return Jeton <= jGA ? ChercheJetonEgal(Parser, JetonsScore[Jeton], Depuis)
                        : ChercheJetonContenu(Parser, JetonsScore[Jeton], Depuis);
}

} // namespace

// Each question takes the next unused marker of each kind. If the template's only markers are two
// [Q] and the questions are 1 to 5, the first copy gets 1 and 2, the second 3 and 4, and the third
// 5, its spare [Q] being blanked.
void TDVTriFicheScore::GenereModele(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (!document)
        return;
    const QString fichier = FichierModele();
    TTagParserHTML parser;
    ParseModeleFiche(parser, fichier, ExtractFilePath(document->Fichier()), false);

    // Where the constants stand, by name.
    QList<std::pair<QString, int>> occurrences;
    for (int c = 0; c < Constantes.Count(); ++c) {
        const QString nom = Constantes.Names(c);
        if (nom.isEmpty())
            continue;
        const QString marque = u'[' + nom + u']';
        // Positions are noted before anything is replaced and serve for later copies too, which
        // come from the same file. Restarting at i + 1 notes an item once even if it holds the
        // marker twice; the replacement then fills both.
        for (int i = ChercheJetonContenu(parser, marque, 0); i >= 0;
             i = ChercheJetonContenu(parser, marque, i + 1))
            occurrences.append({nom, i});
    }

    int pos[NbJetonsScore] = {};
    // Moves each kind to its next marker and tells whether one was found. The loop must not stop
    // at the first hit, since the other kinds need their position too. A kind that has run out
    // stays at -1 until the positions are reset, so a question may get only the kinds that remain.
    const auto cherche = [&]() {
        bool trouve = false;
        for (int k = 0; k < NbJetonsScore; ++k) {
            pos[k] = ChercheJetonScore(parser, k, pos[k]);
            trouve = trouve || pos[k] >= 0;
        }
        return trouve;
    };
    for (int q = 0; q < LQuest.Count(); ++q) {
        const qint32 n = LQuest.GetEntier(q);
        if (!cherche()) {
            // The pattern is used up: a new copy of the template.
            AjouteCorpsModele(parser, TSL);
            parser.Clear();
            ParseModeleFiche(parser, fichier, QString(), false);
            std::fill(std::begin(pos), std::end(pos), 0);
            // A fresh copy without markers can take no question; going on would add one more copy
            // for each question left.
            if (!cherche())
                break;
        }
        const QString numero = QString::number(n);
        const QString numerotes[] = {QStringLiteral("[Q%1]"), QStringLiteral("[V%1]"),
                                     QStringLiteral("[S%1]"), QStringLiteral("[GA%1]")};
        for (int k = jQ; k <= jGA; ++k)
            if (pos[k] >= 0)
                parser.GetTag(pos[k])->SetTextItem(numerotes[k].arg(numero));
        const std::pair<int, QString> formes[] = {{jISTAG, QStringLiteral("[ISTAG")},
                                                  {jISTXT, QStringLiteral("[ISTXT")},
                                                  {jIS, QStringLiteral("[IS")}};
        // The text is read again for each form, so an item holding several gets them all. For
        // question 5, [ISTAG( becomes [ISTAG5( and [IS( becomes [IS5(. The latter is matched with
        // its parenthesis because [IS alone also begins [ISTAG and [ISTXT.
        for (const auto& [k, debut] : formes)
            if (pos[k] >= 0) {
                TTag* tag = parser.GetTag(pos[k]);
                QString texte = tag->Tag();
                texte.replace(QStringLiteral("[SCOREMAX]"), QStringLiteral("SCOREMAX(%1)").arg(numero));
                if (k == jIS)
                    texte.replace(JetonsScore[k], debut + numero + u'(');
                else
                    texte.replace(debut, debut + numero);
                tag->SetTextItem(texte);
            }
        if (pos[jCORR] >= 0) {
            TTag* tag = parser.GetTag(pos[jCORR]);
            const TObjetDV* question = document->GetObjetDV(document->IndexOfQuest(n));
            // Without a question or a correct answer the whole item is emptied, including any text
            // around the marker.
            if (question && question->Corrige.Count() > 0) {
                QString texte = tag->Tag();
                texte.replace(
                    QStringLiteral("[CORR]"),
                    TexteVersHTMLEntites(question->Corrige.ToQStringList().join(QLatin1String("\r\n"))));
                tag->SetTextItem(texte);
            } else
                tag->SetTextItem(QString());
        }
        // The next question must take later items. On the last item the position stays put, but
        // its marker has been rewritten and no longer matches.
        for (int k = 0; k < NbJetonsScore; ++k)
            if (pos[k] >= 0 && pos[k] < parser.Count() - 1)
                ++pos[k];
        for (const auto& [nom, i] : occurrences) {
            const int c = Constantes.IndexOfName(nom);
            // The positions come from the first parse and the parser may have been reloaded since,
            // hence the bound.
            if (c < 0 || i >= parser.Count())
                continue;
            TTag* tag = parser.GetTag(i);
            QString texte = tag->Tag();
            texte.replace(u'[' + nom + u']', Constantes.ValueFromIndex(c));
            tag->SetTextItem(texte);
        }
    }
    // Blanks the markers that no question took in the last copy. A search from i that returns i
    // means this very item matches.
    for (int k = 0; k < NbJetonsScore; ++k)
        for (int i = pos[k]; pos[k] >= 0 && i < parser.Count(); ++i)
            if (ChercheJetonScore(parser, k, i) == i)
                parser.GetTag(i)->SetTextItem(QString());
    AjouteCorpsModele(parser, TSL);
}

int TDVTriFicheScore::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    const QString modele = FichierModele();
    // This parse checks that the file loads and supplies the style tags; GenereModele parses it
    // again for the body. A template that fails to load gives way to the table.
    if (TTagParserHTML lu; UseFichierModele && lu.LoadFromFile(modele, true)) {
        FusionneBalisesStyle(lu, page->StyleCSSInt());
        GenereModele(page->CorpsHTML);
    } else
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVTriFicheScore::GetFichierAttached(TStringList& TSL)
{
    TDVCstmTri::GetFichierAttached(TSL);
    if (!UseFichierModele)
        return;
    const QString modele = FichierModele();
    if (!AllFiles()) {
        AjouteFichierAttache(TSL, modele);
        return;
    }
    TStringList travail;
    if (!ListeFichiersModeleHTML(modele, travail))
        return;
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
        GetScriptsFichierHTML(modele, document->TmpJvsFile());
        GetFeuillesStyleFichierHTML(modele, document->TmpCSSFile());
    }
    AjouteFichiersModele(TSL, modele, IsRecupFichierInterne());
}

void TDVTriFicheScore::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // Copying a sheet onto itself would clear the constants before they are read.
    if (&Source == this)
        return;
    TDVCstmTri::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTriFicheScore*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    CopieChampsFiche(*s);
    Constantes.Clear();
    Constantes.AddStrings(s->Constantes);
}
