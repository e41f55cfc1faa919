// The sequential view of a table of closed questions: an author's HTML
// model whose marked blocks are repeated per question and per answer, then
// driven one question at a time by the page script.
#include "survey/elements/tdvdebtableau.h"

#include "base/format.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/outilscontenus.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/scriptsbalises.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/scripts/stylespage.h"

#include <memory>

namespace {

// The block of the first tag marked dvsmod="Marque" (its closing tag
// included); false when there is none.
bool BlocMarque(const T_TagParser& Parser, const QString& Marque, int& Debut, int& Fin)
{
    // Only the first match from item 0 is looked at, so a caller that wants the next marked block
    // has to delete or unmark this one first.
    Debut = ChercheParamValeur(QStringLiteral("dvsmod"), Marque, Parser, 0, true);
    if (Debut < 0)
        return false;
    // The block found must begin on the marked tag itself. A tag with no matching close, or a
    // match that begins elsewhere, counts as a block of one item, so Fin is never left unset when
    // the result is true.
    int d = -1;
    if (!ChercheBlocTag(Parser.GetTag(Debut)->Name(), Parser, d, Fin, Debut, -1) || d != Debut)
        Fin = Debut;
    return true;
}

// Copies of items Debut..Fin inserted at Position; the index of the copy's
// first item.
int CopieBloc(T_TagParser& Parser, int Debut, int Fin, int Position)
{
    // Items are taken from last to first and pushed in at the same place, which leaves the copy in
    // the model's order. Position must lie after Fin: an insertion at or before the block would
    // shift the items still to be copied.
    for (int i = Fin; i >= Debut; --i) {
        auto copie = std::make_unique<TTag>();
        copie->Assign(*Parser.GetTag(i));
        Parser.Insert(Position, std::move(copie));
    }
    return Position;
}

// The first text item from Debut up to Fin holding the token gets the text
// as a whole.
void RemplaceJeton(T_TagParser& Parser, const QString& Jeton, const QString& Texte, int Debut, int Fin)
{
    for (int i = Debut; i <= Fin && i < Parser.Count(); ++i) {
        TTag* tag = Parser.GetTag(i);
        // Tags are skipped, so a token inside an attribute stays as it is. Text around the token
        // in the same item is lost with it.
        if (tag->TypeTag() != TTypeTag::ttTag && tag->Tag().contains(Jeton)) {
            tag->SetTextItem(Texte);
            return;
        }
    }
}

// Deletes the blocks with this mark until a search finds none. Copies made from the model must
// have lost their dvsmod by then, or they would go too.
void SupprimeBlocsMarques(T_TagParser& Parser, const QString& Marque)
{
    int debut = -1;
    int fin = -1;
    // Deleting from the end backwards keeps the lower indices valid, and each pass removes at
    // least the marked tag, so the loop ends.
    while (BlocMarque(Parser, Marque, debut, fin))
        for (int i = fin; i >= debut; --i)
            Parser.Delete(i);
}

} // namespace

int TDVDebTableau::GenTableauSequentielHTML(TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TLDVNode* doc = Document();
    if (!doc)
        return AbsoluteIndex();
    const int fin = IndexFin();
    const QString modele = GetCheminFichierDocument(doc, ModeleFlash);
    // A null page list or an index outside it gives a null page, which ends in the early return
    // below.
    TDVPageHTML* page =
        PHtm && IdxPageHTML >= 0 && IdxPageHTML < PHtm->Count() ? PHtm->GetItem(IdxPageHTML) : nullptr;
    // Anything but closed questions has no place in the view: the table
    // writes nothing.
    if (!page || modele.isEmpty() || !FileExists(modele) || !IsTableauQuali())
        return fin;
    InitRotationTri();
    page->UseTabHTML = true;
    const int t = AbsoluteIndex();

    TObjetDV* premiere = nullptr;
    QList<TObjetDV*> questions;
    for (TObjetDV* e : GetListeElementsTableau()) {
        // Elements that are not closed questions get no hidden field, and the first one that is
        // supplies the answer blocks further down.
        const auto* q =
            InheritsFrom(e, QStringLiteral("TDVQuali")) ? dynamic_cast<const IQuestionQuali*>(e) : nullptr;
        if (!q)
            continue;
        if (!premiere)
            premiere = e;
        const QString nom = e->GetNameHTML();
        page->CorpsHTML.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%d\">"),
                                   {nom, q->NbReponsesQuali()}));
        // A single-choice question needs one field, R1, for whichever answer is picked. The others
        // get a field per answer, and the last child is left out: a Count() of 5 gives R1 to R4.
        if (q->RepQuali() == TTypeRepQuali::tqUneSeule)
            page->CorpsHTML.Add(
                Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
        else
            for (int k = 1; k < e->Count(); ++k)
                page->CorpsHTML.Add(
                    Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    }
    for (TObjetDV* e : GetListeElementsTableau())
        if (dynamic_cast<TObjetDVBase*>(e))
            questions.append(e);

    TTagParserHTML parser;
    parser.LoadFromFile(ResolveExistingPath(modele), true);
    // A file not recognised as UTF-8 is decoded again as UTF-8, before anything is taken from the
    // parser.
    if (!parser.IsUTF8())
        parser.Relit(TEncoding::UTF8());
    // Styles and scripts are gathered apart because only the inside of the body reaches the page;
    // those in the model's head would otherwise be lost.
    FusionneBalisesStyle(parser, page->StyleCSSInt());
    TStringList scripts;
    GetScriptsBalises(parser, scripts);
    // A script already listed is not added again, so several tables using one model load it once.
    for (int i = 0; i < scripts.Count(); ++i)
        if (PHtm->JavasScriptExterne.IndexOf(scripts.Strings(i)) < 0)
            PHtm->JavasScriptExterne.Add(scripts.Strings(i));
    TStringList ressources;
    const QString dossier = IncludeTrailingPathDelimiter(ExtractFilePath(doc->Fichier()));
    LocaliseRessourcesHTML(parser, modele, &ressources, ExtractFilePath(modele));
    // A failed copy stops the generation with its reason, before any block of the model is written
    // to the page.
    if (QString raison; !CopieRessourcesDansDossier(ressources, dossier, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));

    // Question blocks, in document order after the model block.
    QStringList idsQuestions;
    int debut = -1;
    int finBloc = -1;
    if (BlocMarque(parser, QStringLiteral("Q"), debut, finBloc)) {
        // Going from the last question to the first while inserting at one fixed place gives
        // document order: with three questions, 2, 1 and 0 go in and the page reads 0, 1, 2. The
        // ids are prepended to match.
        for (int k = static_cast<int>(questions.size()) - 1; k >= 0; --k) {
            TObjetDV* e = questions[k];
            const int copie = CopieBloc(parser, debut, finBloc, finBloc + 1);
            TTag* tag = parser.GetTag(copie);
            // The table and element indices keep ids apart between tables: question 3 at element
            // 14 in table 12 becomes IdxQ3_12_14.
            const QString id =
                Format(QStringLiteral("IdxQ%d_%d_%d"), {e->NoVulQuestion(), t, e->AbsoluteIndex()});
            tag->SetValeur(QStringLiteral("id"), QLatin1Char('"') + id + QLatin1Char('"'));
            tag->SetValeur(QStringLiteral("dvsQ"), QLatin1Char('"') + e->GetNameHTML() + QLatin1Char('"'));
            // Only the first question starts visible; the script shows the others in turn.
            if (k > 0)
                tag->SetValeur(QStringLiteral("style"), QStringLiteral("\"display:none\""));
            // Must happen before the models are deleted below, since that step removes whatever
            // still bears the mark.
            tag->RemoveParamByName(QStringLiteral("dvsmod"));
            const auto* base = dynamic_cast<const TObjetDVBase*>(e);
            const QString image = base ? base->VultarMultimedia().CheminImage() : QString();
            const bool avecImage = base && base->VultarMultimedia().AffichageImage == 7 && !image.isEmpty();
            // The picture is written with its bare file name, so the browser looks for it relative
            // to the page. The range covers just this copy: a model at 10 to 14 has its first copy
            // at 15 to 19.
            RemplaceJeton(parser, QStringLiteral("[Q]"),
                          avecImage ? Format(QStringLiteral("<img src=\"%s\">"), {ExtractFileName(image)})
                                    : e->Libelle(),
                          copie, copie + finBloc - debut);
            idsQuestions.prepend(id);
        }
        SupprimeBlocsMarques(parser, QStringLiteral("Q"));
    }
    if (Rotation)
        for (const QString& id : std::as_const(idsQuestions))
            AjouteLigneRotation(id);

    // Answer blocks: each copy goes right after the model, so the page holds
    // them last answer first.
    QStringList idsReponses;
    // Answers come from the first closed question alone and serve all the questions of the table.
    if (premiere && BlocMarque(parser, QStringLiteral("R"), debut, finBloc)) {
        // The last child is left out, as for the hidden fields, so a Count() of 5 gives IdxR1 to
        // IdxR4. With one child or none, no copy is made and the model is still removed.
        for (int i = 0; i + 1 < premiere->Count(); ++i) {
            const int copie = CopieBloc(parser, debut, finBloc, finBloc + 1);
            TTag* tag = parser.GetTag(copie);
            const QString id = Format(QStringLiteral("IdxR%d_%d"), {i + 1, t});
            tag->RemoveParamByName(QStringLiteral("dvsmod"));
            tag->SetValeur(QStringLiteral("id"), QLatin1Char('"') + id + QLatin1Char('"'));
            tag->SetValeur(QStringLiteral("onclick"),
                           Format(QStringLiteral("\"SelectRep('%s',%d)\""), {GetZoneIdx(), i + 1}));
            const TObjetDV* reponse = premiere->Fils(i);
            const auto* base = dynamic_cast<const TObjetDVBase*>(reponse);
            const QString image = base ? base->VultarMultimedia().CheminImage() : QString();
            const bool avecImage = base && base->VultarMultimedia().AffichageImage == 8 && !image.isEmpty();
            RemplaceJeton(parser, QStringLiteral("[LR]"),
                          avecImage ? Format(QStringLiteral("<img src=\"%s\">"), {ExtractFileName(image)})
                                    : reponse->Libelle(),
                          copie, copie + finBloc - debut);
            idsReponses.append(id);
        }
        SupprimeBlocsMarques(parser, QStringLiteral("R"));
    }
    QString affiche;
    QString coche;
    // Turns the first tag with mark m into an element the script can find by id. Without such a
    // tag valeur stays empty, and the script receives an empty string in its place.
    const auto marque = [&](const QString& m, const QString& id, QString& valeur) {
        const int i = ChercheParamValeur(QStringLiteral("dvsmod"), m, parser, 0, true);
        if (i < 0)
            return;
        TTag* tag = parser.GetTag(i);
        tag->RemoveParamByName(QStringLiteral("dvsmod"));
        tag->SetValeur(QStringLiteral("id"), QLatin1Char('"') + id + QLatin1Char('"'));
        valeur = id;
    };
    marque(QStringLiteral("I"), Format(QStringLiteral("IdxA_%d"), {t}), affiche);
    marque(QStringLiteral("C"), Format(QStringLiteral("IdxC_%d"), {t}), coche);
    AjouteRotationPage(PHtm, page);

    const int body = ChercheNomTag(QStringLiteral("body"), parser, 0, -1, true);
    const int finBody = ChercheNomTag(QStringLiteral("/body"), parser, 0, -1, true);
    // With body at item 8 and its close at 30, items 9 to 29 are kept. A model without these tags
    // is taken whole, and an empty body adds nothing.
    const int premier = body >= 0 ? body + 1 : 0;
    const int dernier = finBody >= 0 ? finBody - 1 : parser.Count() - 1;
    if (dernier >= premier)
        page->CorpsHTML.Add(parser.GetTextCut(premier, dernier));
    const auto liste = [](const QStringList& ids) {
        QStringList q;
        for (const QString& id : ids)
            q.append(QLatin1Char('"') + id + QLatin1Char('"'));
        return q.join(u',');
    };
    // Answer ids run from first to last here, the reverse of their order on the page. An empty
    // list gives an empty script array.
    page->ListeInit_TabHTML.Add(
        Format(QStringLiteral("initTabSeq(\"%s\", \"%s\", \"%s\", [%s], [%s])"),
               {GetZoneIdx(), affiche, coche, liste(idsQuestions), liste(idsReponses)}));
    return fin;
}
