// The closed question written through HTML templates: the question's own
// template with its placeholders, the ordering widget's rows and the blocks
// the respondent clicks to choose answers.
#include "base/fileoperations.h"
#include "base/format.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"
#include "survey/scripts/stylespage.h"

#include <QUrl>

namespace {

// A template read as the author saved it: files not marked UTF-8 are read
// again as UTF-8 when that is what they hold.
bool LitModele(TTagParserHTML& Parser, const QString& Fichier)
{
    // The result tells the caller whether there is a template to fill: EcritSelectionHTML and
    // EcritOrdonneeHTML stop on false, by which time their hidden fields are already written.
    if (!Parser.LoadFromFile(ResolveExistingPath(Fichier), true))
        return false;
    if (!Parser.IsUTF8())
        Parser.Relit(TEncoding::UTF8());
    return true;
}

// Every file the template names goes beside the pages; a file that is
// already there (a template kept in the document folder) stays untouched.
void CopieFichiersModele(const TTagParserHTML& Parser, const QString& Dossier)
{
    // An empty folder, as given by a document file name without a path, leaves nowhere to copy to.
    if (Dossier.isEmpty())
        return;
    TStringList fichiers;
    Parser.FichiersAttache(fichiers);
    for (int i = 0; i < fichiers.Count(); ++i)
        CopieFichierDansDossier(fichiers[i], Dossier);
}

// Accepts a null item, so the result of GetTag can be passed straight in; Tag() is read by the
// callers after this test has passed.
bool EstTexte(const TTag* t)
{
    return t && t->TypeTag() == TTypeTag::ttText;
}

// The items between BODY and /BODY (the whole template without BODY), one
// line each.
void EcritCorps(const T_TagParser& Parser, TStringList& TSL)
{
    // Both searches give a negative index when the tag is absent, and that end of the range then
    // falls back to the start or the end of the template. With BODY at item 4 and /BODY at item
    // 20, items 5 to 19 are written; the two tags themselves are left out because the page has its
    // own.
    const int body = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), Parser, 0, -1, true);
    const int fin =
        ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("/BODY"), Parser, qMax(0, body), -1, true);
    const int premier = body >= 0 ? body + 1 : 0;
    const int dernier = fin >= 0 ? fin - 1 : Parser.Count() - 1;
    for (int i = premier; i <= dernier; ++i)
        TSL.Add(Parser.GetTag(i)->Text());
}

// Overwrites the whole item, so text standing around the placeholder goes with it. Callers keep
// using indexes found before the call, so one item has to remain one item whatever markup Html
// holds.
void RemplaceItem(T_TagParser& Parser, int Index, const QString& Html)
{
    Parser.GetTag(Index)->SetTextItem(Html);
}

} // namespace

// ---- the question's template ------------------------------------------------------------------

void TDVQuali::EcritModele(TStringList& TSL)
{
    // The document may be of another type or absent: the display condition and the copying of
    // attached files are then skipped, but the template is still written.
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString fichier = FichierModele();
    const qint32 q = NoVulQuestion();
    // The extra hidden field concerns single-answer questions alone, and then just when the model
    // file for a checked box exists.
    if (ScriptActif()) {
        TSL.Add(GetHiddenName());
        if (!PlusieursReponses() && FileExists(ModeleCaseChecked()))
            TSL.Add(GetHiddenNameForCaseUnicWithModel());
    }
    // A conditional question carries its condition in a hidden field named after its number,
    // TESTQ12 for question 12. The condition itself is looked up by absolute index or by question
    // number, as the document decides. It is escaped because it sits inside a quoted attribute.
    if (AffichageConditionnel() && document) {
        const QString condition =
            document->ConditionAffichage(document->AffCondIndexAbsolu() ? AbsoluteIndex() : q);
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                       {q, EchappeAttributPopupHint(condition)}));
        // In deployment mode the page's start-up calls receive Init_MasquageZone with the name of
        // that hidden field and the question's zone. Both names have to match what is written in
        // the page, so a change to the TESTQ pattern must be made in both places.
        if (IsModDeploiement())
            if (TDVPageHTML* page = PageEnCours()) {
                page->UseListeInit_Perso = true;
                page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                                 {Format(QStringLiteral("TESTQ%d"), {q}), GetZoneIdx()}));
            }
    }
    TTagParserHTML parser;
    LitModele(parser, fichier);
    if (document)
        CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));
    // EcritCorps drops what stands outside BODY, so whatever the page needs from the template's
    // head has to be taken from the parser before the end of this method.
    if (TDVPageHTML* page = PageEnCours())
        FusionneBalisesStyle(parser, page->StyleCSSInt());

    // The label.
    int libelle = -1;
    // An item containing [Q] wins wherever it stands; the bare [] is looked for after that search
    // has failed. If neither is found libelle stays at -1, which also makes the later searches
    // that start at libelle + 1 begin at the first item.
    for (int i = 0; i < parser.Count() && libelle < 0; ++i)
        if (EstTexte(parser.GetTag(i)) && parser.GetTag(i)->Tag().contains(QLatin1String("[Q]")))
            libelle = i;
    for (int i = 0; i < parser.Count() && libelle < 0; ++i)
        if (EstTexte(parser.GetTag(i)) &&
            parser.GetTag(i)->Tag().trimmed().compare(QLatin1String("[]"), Qt::CaseInsensitive) == 0)
            libelle = i;
    if (libelle >= 0)
        RemplaceItem(parser, libelle, Font ? FormatTextePoliceHTML(*Font, GetTextHTML()) : GetTextHTML());

    const TTypePresQuali p = Presentation();
    const int a = NbReponsesReelles();
    // True when answers are written one by one through Case. Lists and the presentations from
    // tqCurseur to tqOrdonneeHTML have one input for the whole question instead. The test relies
    // on the order of the enumeration: a value inserted between those two joins the single-input
    // group.
    const bool boites = p != TTypePresQuali::tqListe &&
                        !(static_cast<int>(p) >= static_cast<int>(TTypePresQuali::tqCurseur) &&
                          static_cast<int>(p) <= static_cast<int>(TTypePresQuali::tqOrdonneeHTML));
    // Case needs a box presentation; a question that is not shown as boxes borrows
    // tqCocheNoPuceGauche.
    const TTypePresQuali kind = IsCaseACocher() ? p : TTypePresQuali::tqCocheNoPuceGauche;
    const auto contient = [&parser](int i, const char* texte) {
        return EstTexte(parser.GetTag(i)) && parser.GetTag(i)->Tag().contains(QLatin1String(texte));
    };
    if (boites) {
        // Decides between the ways a template can place answers: repeated markers [R], [LR] and
        // [SCR] after the label, numbered markers such as [R3], or bare [] items. "[R3]" does not
        // contain "[R]", so a purely numbered template is not mistaken for a series.
        bool series = false;
        for (int i = libelle + 1; i < parser.Count() && !series; ++i)
            series = contient(i, "[SCR]") || contient(i, "[LR]") || contient(i, "[R]");
        if (!series) {
            bool numerotes = false;
            for (int i = 0; i < parser.Count() && !numerotes; ++i)
                numerotes = contient(i, "[R");
            if (!numerotes) {
                // Bare [] items take the answers in template order, skipping the item used for the
                // label. Items beyond the last answer keep their text.
                int k = 0;
                for (int i = 0; i < parser.Count() && k < a; ++i)
                    if (i != libelle && EstTexte(parser.GetTag(i)) &&
                        parser.GetTag(i)->Tag().trimmed() == QLatin1String("[]"))
                        RemplaceItem(parser, i, Case(k++, false, kind));
            } else {
                for (int i = 0; i < parser.Count(); ++i) {
                    if (!contient(i, "[R"))
                        continue;
                    // The number is what remains between the R and the bracket: "[R3]" becomes
                    // "3]", then "3", and answer 3 is Case(2) because Case counts from 0. Numbered
                    // markers can therefore stand in any order. What does not read as a number
                    // from 1 to the answer count is left as it stands.
                    QString reste = parser.GetTag(i)->Tag();
                    reste = reste.mid(reste.indexOf(u'R') + 1);
                    reste.remove(reste.indexOf(u']'), 1);
                    bool ok = false;
                    const int n = reste.trimmed().toInt(&ok);
                    if (ok && n >= 1 && n <= a)
                        RemplaceItem(parser, i, Case(n - 1, false, kind));
                }
            }
        } else {
            // Three separate counters, so boxes, labels and [SCR] markers may sit in different
            // columns and still follow answer order independently. An item is filled for one
            // marker at a time, [R] being tried first.
            int r = 0, lr = 0, scr = 0;
            for (int i = libelle + 1; i < parser.Count(); ++i) {
                if (contient(i, "[R]") && r < a) {
                    RemplaceItem(parser, i, Case(r++, false, kind));
                } else if (contient(i, "[LR]") && lr < a) {
                    RemplaceItem(parser, i, LibelleReponseHTML(lr++).trimmed());
                } else if (contient(i, "[SCR]") && scr < a) {
                    QString texte = parser.GetTag(i)->Tag();
                    // Renames the marker rather than filling it: the first [SCR] of question 7
                    // becomes [SC7R1]. The text around it is kept, unlike the two cases above,
                    // which replace the whole item.
                    texte.replace(QLatin1String("[SCR]"), Format(QStringLiteral("[SC%dR%d]"), {q, ++scr}));
                    parser.GetTag(i)->SetTextItem(texte);
                }
            }
        }
    } else {
        int param = -1;
        // One input serves the whole question here, so a single placeholder beginning with "[R" is
        // filled, numbered or not. It may sit in a text item or in a tag's parameter; without one,
        // the body is written with no input.
        const int i = ChercheTexteOuParam(parser, QStringLiteral("[R"), 0, parser.Count() - 1, false, param);
        if (i >= 0) {
            TStringList saisie;
            GetRepresentSaisieHTML(nullptr, saisie);
            const QString html = saisie.ToQStringList().join(QLatin1String("\r\n"));
            // The placeholder goes as a whole, a tag that carries it too.
            RemplaceItem(parser, i, html);
        }
    }
    EcritCorps(parser, TSL);
}

// ---- answer blocks ---------------------------------------------------------------------------------

namespace {

struct TBlocsReponses
{
    QStringList ids;
    QString conteneur;
};

} // namespace

// Fills the copy of the block model at `Debut` for answer `k` (1-based).
static void RemplitBloc(TDVQuali& Q, T_TagParser& Parser, int Debut, int k, QStringList& Ids)
{
    // The id joins the answer number and the question's absolute index, for example IdxR3_12. It
    // is listed with its quotes because the list is pasted as it is into a JavaScript array, and
    // the sort in EcritBlocsSelection counts on that exact form.
    const QString id = Format(QStringLiteral("IdxR%d_%d"), {k, Q.AbsoluteIndex()});
    Ids.append(u'"' + id + u'"');
    TTag* tag = Parser.GetTag(Debut);
    // The filled block must stop looking like a model, since dvsmod is how models are recognised.
    tag->RemoveParamByName(QStringLiteral("dvsmod"));
    tag->SetValeur(QStringLiteral("id"), u'"' + id + u'"');
    tag->SetValeur(QStringLiteral("dvsRep"), Format(QStringLiteral("\"%d\""), {k}));
    // The id is recorded before the label is looked for, so a block without [LR] still belongs to
    // the answers given to the script.
    const int lr = ChercheTexte(Parser, QStringLiteral("[LR]"), Debut, false);
    if (lr < 0)
        return;
    // A child that is not a TDVReponse gives a null pointer and falls back to its text label.
    const auto* reponse = dynamic_cast<const TDVReponse*>(Q.Fils(k - 1));
    QString html;
    const QString image = reponse ? reponse->VultarMultimedia().CheminImage() : QString();
    if (reponse && reponse->VultarMultimedia().AffichageImage == 8 && !image.trimmed().isEmpty()) {
        QString largeur;
        const QString chemin = GetCheminFichierDocument(Q.DocumentDV(), image);
        const QSize taille = TailleFichierImage(chemin);
        // The width is written when the image is to be reduced and its size could be read: 400
        // pixels at 50 percent give width="200", rounded down. Otherwise the attribute is left out
        // and the browser uses the image's own size.
        if (Q.ProportionAffichageImage() < 100 && taille.isValid())
            largeur =
                Format(QStringLiteral("width=\"%d\""), {taille.width() * Q.ProportionAffichageImage() / 100});
        // The source is the bare file name, percent-encoded so that spaces and accents survive in
        // the address; the image is thus looked for beside the page.
        html = Format(QStringLiteral("<img src=\"%s\" %s />"),
                      {QString::fromUtf8(QUrl::toPercentEncoding(ExtractFileName(chemin))), largeur});
    } else {
        html = Q.Fils(k - 1)->Libelle().toHtmlEscaped();
    }
    // Swaps the four characters of the first marker and keeps the text around them.
    QString texte = Parser.GetTag(lr)->Tag();
    texte.replace(texte.indexOf(QLatin1String("[LR]")), 4, html);
    Parser.GetTag(lr)->SetTextItem(texte);
}

// Two or more blocks marked dvsmod="R" are taken as ready-made places and filled in turn, while a
// single one is a model to be copied per answer. The container marked "C" and the block ids are
// then passed to the page's script. Without a marked block the parser is left alone and no script
// call is added.
void TDVQuali::EcritBlocsSelection(T_TagParser& parser, bool multiple, bool ordonne, const QString& evenement)
{
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    TDVPageHTML* page = PageEnCours();
    // The blocks marked as answer models.
    QList<int> blocs;
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* t = parser.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttTag &&
            SameText(EnleveGuillemets(t->GetValeur(QStringLiteral("dvsmod"))), QStringLiteral("R")))
            blocs.append(i);
    }
    if (!blocs.isEmpty()) {
        QStringList ids;
        // Gives the index of the tag closing the block opened at debut, or -1 when there is none
        // or when the block found starts elsewhere.
        const auto finDe = [&parser](int debut) {
            int d = -1, f = -1;
            const QString nomTag = parser.GetTag(debut)->Name();
            return ChercheBlocTag(nomTag, parser, d, f, debut, -1) && d == debut ? f : -1;
        };
        if (blocs.size() >= 2) {
            // Filled in turn; the surplus removed from the last one back.
            int k = 0;
            // Removal waits until the loop is over because deleting inside it would shift the
            // positions still to be read from blocs. With five blocks and three answers, the
            // fourth and fifth end up here; a block with no closing tag is removed as its opening
            // tag alone.
            QList<QPair<int, int>> surplus;
            for (int b : std::as_const(blocs)) {
                const int fin = finDe(b);
                if (k < a)
                    RemplitBloc(*this, parser, b, ++k, ids);
                else
                    surplus.append({b, fin < 0 ? b : fin});
            }
            for (int s = static_cast<int>(surplus.size()) - 1; s >= 0; --s)
                for (int i = surplus[s].second; i >= surplus[s].first; --i)
                    parser.Delete(i);
        } else {
            const int debut = blocs.first();
            const int fin = finDe(debut);
            // A model without a closing tag cannot be copied, so its tag is taken out and no
            // answer block is produced.
            if (fin < 0) {
                parser.Delete(debut);
            } else {
                const int taille = fin - debut + 1;
                // Inserting at fin + 1 leaves the model's own positions unchanged, so debut and
                // fin hold for each turn and the copy just made is always the one to fill. The
                // model is left unfilled until the end so that each copy starts with its markers.
                for (int k = a; k >= 1; --k) {
                    DupliqueTags(debut, fin, fin + 1, parser);
                    RemplitBloc(*this, parser, fin + 1, k, ids);
                }
                // The copies were placed right after the model in reverse
                // order of insertion, so they read 1, 2, ... A.
                for (int i = fin; i >= debut; --i)
                    parser.Delete(i);
                Q_UNUSED(taille);
            }
        }
        // Ids were gathered in fill order, which is not answer order for
        // copies inserted from the last one.
        std::sort(ids.begin(), ids.end(), [](const QString& x, const QString& y) {
            // Skips the opening quote and IdxR, five characters, then reads up to the underscore:
            // "IdxR12_40" gives 12. Comparing numbers puts answer 10 after 9, where comparing text
            // would put it before 2.
            return x.mid(5).section(u'_', 0, 0).toInt() < y.mid(5).section(u'_', 0, 0).toInt();
        });
        // The first container marked "C" gets the id and the search stops there. If the template
        // has none, the script receives an empty container name.
        QString conteneur;
        for (int i = 0; i < parser.Count(); ++i) {
            TTag* t = parser.GetTag(i);
            if (t->TypeTag() == TTypeTag::ttTag &&
                SameText(EnleveGuillemets(t->GetValeur(QStringLiteral("dvsmod"))), QStringLiteral("C"))) {
                conteneur = Format(QStringLiteral("IdxC_%d"), {AbsoluteIndex()});
                t->SetValeur(QStringLiteral("id"), u'"' + conteneur + u'"');
                t->RemoveParamByName(QStringLiteral("dvsmod"));
                break;
            }
        }
        // Answers that take part in rotation are registered under the block ids written by
        // RemplitBloc, before EcritRotationEtControles is called.
        for (int k = 1; k <= a; ++k)
            if (DansRotation(k - 1, false))
                AjouteRotation(Format(QStringLiteral("IdxR%d_%d"), {k, AbsoluteIndex()}));
        EcritRotationEtControles();
        if (page) {
            QStringList nus;
            for (const QString& id : std::as_const(ids))
                nus.append(id);
            // The ids already carry their quotes, so joining them with commas gives the array's
            // content. evenement goes in without quotes because it is a function name or the word
            // null.
            page->ListeSelectRepQuali.Add(
                Format(QStringLiteral(
                           "CreateSelectRepQualiClass(\"%s\", \"%s\", \"%s\", [%s], %s, null, null, %s, %s)"),
                       {GetZoneIdx(), conteneur, nom, nus.join(u','), JvsBooleen(multiple), evenement,
                        JvsBooleen(ordonne)}));
            page->UseListeSelectRepQuali = true;
        }
    }
}

// Lays the answer blocks out in a table built here instead of at the places the template gives.
// The first block marked "R" is the model. If it is missing or has no matching end, the method
// returns before touching the parser, and the caller writes the template as it is.
void TDVQuali::EcritGrilleSelection(T_TagParser& parser, bool multiple, bool ordonne,
                                    const QString& evenement)
{
    const QString nom = NameHTML();
    const qint32 abs = AbsoluteIndex();
    const int a = NbReponsesReelles();
    int debut = -1;
    for (int i = 0; i < parser.Count() && debut < 0; ++i)
        if (parser.GetTag(i)->TypeTag() == TTypeTag::ttTag &&
            SameText(EnleveGuillemets(parser.GetTag(i)->GetValeur(QStringLiteral("dvsmod"))),
                     QStringLiteral("R")))
            debut = i;
    if (debut < 0)
        return;
    int d = -1, fin = -1;
    if (!ChercheBlocTag(parser.GetTag(debut)->Name(), parser, d, fin, debut, -1) || d != debut)
        return;
    // The text is taken before the model is deleted, and the deletion comes before the container
    // is cut out below, so a model placed inside the container does not reappear with it.
    const QString modele = parser.GetTextCut(debut, fin);
    for (int i = fin; i >= debut; --i)
        parser.Delete(i);

    // Shares the answers as evenly as possible, the taller columns first: each column takes the
    // remaining answers divided by the remaining columns, rounded up. Ten answers in four columns
    // give 3, 3, 2 and 2. At least one column is kept, which also avoids dividing by zero, and the
    // first height is the number of rows.
    const int c = qMax(1, FNbrColonne);
    QList<int> hauteurs;
    int reste = a;
    for (int j = 0; j < c; ++j) {
        const int h = (reste + (c - j) - 1) / (c - j);
        hauteurs.append(h);
        reste -= h;
    }
    const int lignes = hauteurs.first();
    TObjTableauHTML grille;
    grille.SetColCount(c);
    grille.SetRowCount(lignes);
    // These members outlive the call, so they are emptied before this layout is recorded.
    FTmpList2IntIndex->Clear();
    FStrFctOnlyOrExclude.clear();
    QStringList ids;
    int k = 0;
    // Answers run down the columns: with ten answers in four columns, answer 4 opens the second
    // column.
    for (int j = 0; j < c; ++j)
        for (int l = 1; l <= lignes; ++l) {
            TCellule* cellule = grille.GetCellule(j, l - 1);
            // Cells below the end of a shorter column are padded and use up no answer number.
            // Their ids start with line_ and not cell_, so they cannot be confused with answer
            // cells.
            if (l > hauteurs[j]) {
                cellule->Html = QStringLiteral("&nbsp;");
                cellule->AlignVertical = TTypeVAlign::vTop;
                cellule->Params.Add(Format(QStringLiteral("id=\"line_%d_%d_%d\""), {abs, j, l}));
                continue;
            }
            ++k;
            // A fresh parser per answer puts the block's opening tag at index 0 and keeps the
            // search for [LR] inside this answer's block.
            TTagParserHTML bloc;
            bloc.LoadFromString(modele);
            RemplitBloc(*this, bloc, 0, k, ids);
            cellule->Html = bloc.Text();
            const QString id = Format(QStringLiteral("cell_%d_%d_%d"), {abs, j, l});
            cellule->Params.Add(Format(QStringLiteral("id=\"%s\""), {id}));
            if (FRowHeight > 0)
                cellule->Height = FRowHeight;
            if (FLargeurColonne > 0)
                cellule->Width = FLargeurColonne;
            // Links the answer, counted from 0, to its cell counted along the rows. In the
            // ten-answer, four-column case, answer 5 is in the second row and second column: 4 is
            // paired with 4 * 1 + 1 = 5.
            FTmpList2IntIndex->Add(k - 1, c * (l - 1) + j);
            // Rotation moves whole cells here, so the cell id is registered, where
            // EcritBlocsSelection registers the block's.
            if (DansRotation(k - 1, true))
                AjouteRotation(id);
            if (!FHorizontal && AvecControle(k - 1))
                AjouteControle(id, k);
        }
    QString conteneur;
    QString blocConteneur;
    for (int i = 0; i < parser.Count(); ++i) {
        TTag* t = parser.GetTag(i);
        if (t->TypeTag() == TTypeTag::ttTag &&
            SameText(EnleveGuillemets(t->GetValeur(QStringLiteral("dvsmod"))), QStringLiteral("C"))) {
            conteneur = Format(QStringLiteral("IdxC_%d"), {abs});
            // The id has to be set before the block is cut out below, since it is the cut text
            // that reaches the page.
            t->SetValeur(QStringLiteral("id"), u'"' + conteneur + u'"');
            t->RemoveParamByName(QStringLiteral("dvsmod"));
            int cd = -1, cf = -1;
            if (ChercheBlocTag(t->Name(), parser, cd, cf, i, -1) && cd == i)
                blocConteneur = parser.GetTextCut(cd, cf);
            break;
        }
    }
    TStringList table;
    grille.GenereHTML(table);
    // The parser's content is replaced by the container block followed by the table, and the rest
    // of the template is dropped. The new body tags give EcritCorps its limits.
    parser.LoadFromString(QStringLiteral("<body>") + blocConteneur + table.ToQStringList().join(QString()) +
                          QStringLiteral("</body>"));
    EcritRotationEtControles();
    if (TDVPageHTML* page = PageEnCours()) {
        // The same call as in EcritBlocsSelection. The ids need no sorting because the grid was
        // filled in answer order.
        page->ListeSelectRepQuali.Add(Format(
            QStringLiteral("CreateSelectRepQualiClass(\"%s\", \"%s\", \"%s\", [%s], %s, null, null, %s, %s)"),
            {GetZoneIdx(), conteneur, nom, ids.join(u','), JvsBooleen(multiple), evenement,
             JvsBooleen(ordonne)}));
        page->UseListeSelectRepQuali = true;
    }
}

// Writes the hidden fields that receive the answers, then the template with its clickable blocks.
// The fields come first and do not depend on the template, so they are present even when it cannot
// be read.
void TDVQuali::EcritSelectionHTML(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    TSL.Add(GetHiddenName());
    const bool multiple = PlusieursReponses();
    // Several answers need a field apiece, from R1 up to the answer count; a single answer is held
    // by R1 alone.
    if (multiple)
        for (int k = 1; k <= a; ++k)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
    const QString fichier = ModeleFlash();
    TTagParserHTML parser;
    if (!document || !LitModele(parser, fichier))
        return;
    const int source = SourceLiaison();
    // A linked question passes its checking function, such as verif_Q5_12 for source 5 and
    // absolute index 12. The word null goes into the script when there is no link.
    const QString evenement = source >= 0 ? Format(QStringLiteral("verif_Q%d_%d"), {source, AbsoluteIndex()})
                                          : QStringLiteral("null");
    TDVPageHTML* page = PageEnCours();
    if (page) {
        FusionneBalisesStyle(parser, page->StyleCSSInt());
        GetScriptsFichierHTML(fichier, page->FichierJvsInt);
    }
    CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));

    // A ranked question's blocks post their ranks ("kOr", in the order
    // clicked), which the page and data entry both read it by: without them
    // the answers' numbers read as ranks. One answer has no rank.
    EcritBlocsSelection(parser, multiple, multiple && FOrdonnee, evenement);
    EcritCorps(parser, TSL);
}

// Handles three kinds of template. A BODY marked dvsModelOrd="1" uses clickable blocks, in a grid
// if dvsDynamic="1" is also set. Two or more controls marked Ordonnee="1" are rows already drawn,
// one per answer. A single such control marks a row to be copied. With none of these, the body is
// written without answer rows.
void TDVQuali::EcritOrdonneeHTML(TStringList& TSL)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString nom = NameHTML();
    const qint32 abs = AbsoluteIndex();
    const int a = NbReponsesReelles();
    TSL.Add(GetHiddenName());
    for (int k = 1; k <= a; ++k)
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    const QString fichier = ModeleFlash();
    TTagParserHTML parser;
    if (!document || !LitModele(parser, fichier))
        return;
    TDVPageHTML* page = PageEnCours();
    if (page) {
        FusionneBalisesStyle(parser, page->StyleCSSInt());
        GetScriptsFichierHTML(fichier, page->FichierJvsInt);
    }
    CopieFichiersModele(parser, ExtractFilePath(document->Fichier()));

    const int source = SourceLiaison();
    const QString evenement =
        source >= 0 ? Format(QStringLiteral("verif_Q%d_%d"), {source, abs}) : QStringLiteral("null");
    bool modeleOrd = false, dynamique = false;
    if (const int b = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
        b >= 0) {
        TTag* body = parser.GetTag(b);
        modeleOrd = EnleveGuillemets(body->GetValeur(QStringLiteral("dvsModelOrd"))) == QLatin1String("1");
        dynamique = EnleveGuillemets(body->GetValeur(QStringLiteral("dvsDynamic"))) == QLatin1String("1");
        if (modeleOrd)
            body->RemoveParamByName(QStringLiteral("dvsModelOrd"));
        if (dynamique)
            body->RemoveParamByName(QStringLiteral("dvsDynamic"));
    }
    // Both methods called here deal with rotation and controls themselves, which is why this
    // branch returns before the call at the end.
    if (modeleOrd) {
        if (page) {
            page->UseListeInit_Perso = true;
            page->UseOrdonneHTML = true;
        }
        const bool plusieurs = PlusieursReponses();
        if (dynamique)
            EcritGrilleSelection(parser, plusieurs, plusieurs, evenement);
        else
            EcritBlocsSelection(parser, plusieurs, plusieurs, evenement);
        EcritCorps(parser, TSL);
        return;
    }

    // A template mark has the value 1, with or without quotes. Filling replaces it with the
    // question's absolute index.
    const auto estMarque = [&parser](int i, const char* param) {
        const TTag* t = parser.GetTag(i);
        return t->TypeTag() == TTypeTag::ttTag &&
               EnleveGuillemets(t->GetValeur(QString::fromLatin1(param))) == QLatin1String("1");
    };
    // Chooses between image and text on the same condition as RemplitBloc, but writes the image
    // without a width. k counts from 1.
    const auto libelleOuImage = [this](int k) {
        const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(k - 1));
        const QString image = reponse ? reponse->VultarMultimedia().CheminImage() : QString();
        return reponse && reponse->VultarMultimedia().AffichageImage == 8 && !image.trimmed().isEmpty()
                   ? Format(QStringLiteral("<img src=\"%s\">"), {ExtractFileName(image)})
                   : Fils(k - 1)->Libelle().toHtmlEscaped();
    };
    // Replaces the marker throughout the range, both ends included, and keeps the surrounding
    // text. The check against Count() protects a range that runs past the last item.
    const auto remplace = [&parser](int premier, int dernier, const QString& marque, const QString& html) {
        for (int i = premier; i <= dernier && i < parser.Count(); ++i)
            if (TTag* t = parser.GetTag(i); EstTexte(t) && t->Tag().contains(marque)) {
                QString texte = t->Tag();
                texte.replace(marque, html);
                t->SetTextItem(texte);
            }
    };
    // Tells the script which rank table goes with which answer table, for example IdxCont_12 with
    // IdxOrd_12. It is called once a place for the ranks has been found, since the first id would
    // otherwise name nothing.
    const auto conteneurRangs = [&] {
        if (page) {
            page->ListeInit_Perso.Add(Format(
                QStringLiteral("Add_ContOrdonnee(\"%s\",\"%s\");"),
                {Format(QStringLiteral("IdxCont_%d"), {abs}), Format(QStringLiteral("IdxOrd_%d"), {abs})}));
            page->UseListeInit_Perso = true;
            page->UseOrdonneHTML = true;
        }
    };
    QList<int> controles;
    for (int i = 0; i < parser.Count(); ++i)
        if (estMarque(i, "Ordonnee"))
            controles.append(i);

    if (controles.size() >= 2) {
        // Static rows: one control per answer, in order.
        if (const int tr = ChercheNomTagArriere(QStringLiteral("TR"), parser, controles.first()); tr >= 0)
            if (const int table = ChercheNomTagArriere(QStringLiteral("TABLE"), parser, tr); table >= 0)
                parser.GetTag(table)->SetValeur(QStringLiteral("id"),
                                                Format(QStringLiteral("\"IdxOrd_%d\""), {abs}));
        const auto blocs = ListeBalisesBloc();
        // Stops at the shorter of the two lists: spare controls keep their template marks, and
        // answers beyond the last control get no row.
        for (int n = 0; n < controles.size() && n < a; ++n) {
            const int k = n + 1;
            const int c = controles[n];
            int bloc = -1;
            // Walks back to the nearest block tag before the control. That tag receives the row's
            // id and sets where the label is looked for.
            for (int i = c - 1; i >= 0 && bloc < 0; --i) {
                const TTag* t = parser.GetTag(i);
                if (t->TypeTag() == TTypeTag::ttTag && blocs->IndexOf(t->Name().toUpper()) >= 0)
                    bloc = i;
            }
            int fin = c;
            if (bloc >= 0) {
                const QString id = Format(QStringLiteral("line_%d_%d"), {abs, k});
                parser.GetTag(bloc)->SetValeur(QStringLiteral("id"), u'"' + id + u'"');
                if (DansRotation(k - 1, false))
                    AjouteRotation(id);
                int d = -1;
                // The search may have changed fin even when its result is refused, so fin goes
                // back to the control and the label is replaced no further than that.
                if (!ChercheBlocTag(parser.GetTag(bloc)->Name(), parser, d, fin, bloc, -1) || d != bloc)
                    fin = c;
            }
            parser.GetTag(c)->SetValeur(QStringLiteral("Ordonnee"), QString::number(abs));
            // Rep names the hidden field that belongs to this answer, so it has to follow the same
            // pattern as the fields written at the start.
            parser.GetTag(c)->SetValeur(QStringLiteral("Rep"), Format(QStringLiteral("\"%sR%d\""), {nom, k}));
            remplace(bloc >= 0 ? bloc : c, fin, QStringLiteral("[LR]"), libelleOuImage(k));
        }
        int resultat = -1, rang = -1;
        for (int i = 0; i < parser.Count(); ++i) {
            if (resultat < 0 && estMarque(i, "OrdRes"))
                resultat = i;
            if (rang < 0 && estMarque(i, "OrdCont") &&
                ChercheNomTagArriere(QStringLiteral("TR"), parser, i) >= 0)
                rang = i;
        }
        // Both the result area and a rank mark inside a table row are required; with one missing,
        // the rank part stays as the template has it.
        if (resultat >= 0 && rang >= 0) {
            parser.GetTag(resultat)->SetValeur(QStringLiteral("id"),
                                               Format(QStringLiteral("IdxCont_%d"), {abs}));
            conteneurRangs();
            for (int i = 0; i < parser.Count(); ++i) {
                if (!estMarque(i, "OrdCont"))
                    continue;
                TTag* t = parser.GetTag(i);
                bool ok = false;
                // Here the template itself says which rank a place stands for, through Rep. That
                // number fills [ORDNUM], or 1 when it cannot be read.
                const int numero = EnleveGuillemets(t->GetValeur(QStringLiteral("Rep"))).toInt(&ok);
                t->SetValeur(QStringLiteral("OrdCont"), QString::number(abs));
                int bloc = -1, fin = i;
                for (int b = i - 1; b >= 0 && bloc < 0; --b)
                    if (parser.GetTag(b)->TypeTag() == TTypeTag::ttTag &&
                        blocs->IndexOf(parser.GetTag(b)->Name().toUpper()) >= 0)
                        bloc = b;
                int d = -1;
                if (bloc < 0 || !ChercheBlocTag(parser.GetTag(bloc)->Name(), parser, d, fin, bloc, -1) ||
                    d != bloc)
                    fin = i;
                remplace(bloc >= 0 ? bloc : i, fin, QStringLiteral("[ORDNUM]"),
                         QString::number(ok ? numero : 1));
            }
        }
    } else if (controles.size() == 1) {
        // One row model, copied once per answer.
        const int controle = controles.first();
        const int ligneDebut = ChercheNomTagArriere(QStringLiteral("TR"), parser, controle);
        int d = -1, ligneFin = -1;
        // The row must really enclose the control, hence the test on its end. Otherwise nothing is
        // copied and the template is written with its marks.
        if (ligneDebut >= 0 && ChercheBlocTag(QStringLiteral("TR"), parser, d, ligneFin, ligneDebut, -1) &&
            d == ligneDebut && ligneFin > controle) {
            const int table = ChercheNomTagArriere(QStringLiteral("TABLE"), parser, ligneDebut);
            if (table >= 0)
                parser.GetTag(table)->SetValeur(QStringLiteral("id"),
                                                Format(QStringLiteral("\"IdxOrd_%d\""), {abs}));
            const int taille = ligneFin - ligneDebut + 1;
            // The copies are made before anything is filled, so each still has its markers; the
            // model itself serves as answer 1. With a row of 6 items starting at 10, answer 2 goes
            // in at 16 and answer 3 at 22, which is how the next loop finds them again.
            for (int k = 2; k <= a; ++k)
                DupliqueTags(ligneDebut, ligneFin, ligneDebut + taille * (k - 1), parser);
            for (int k = 1; k <= a; ++k) {
                const int debut = ligneDebut + taille * (k - 1);
                const QString id = Format(QStringLiteral("line_%d_%d"), {abs, k});
                parser.GetTag(debut)->SetValeur(QStringLiteral("id"), u'"' + id + u'"');
                if (DansRotation(k - 1, false))
                    AjouteRotation(id);
                for (int i = debut; i < debut + taille; ++i)
                    if (estMarque(i, "Ordonnee")) {
                        parser.GetTag(i)->SetValeur(QStringLiteral("Ordonnee"), QString::number(abs));
                        parser.GetTag(i)->SetValeur(QStringLiteral("Rep"),
                                                    Format(QStringLiteral("\"%sR%d\""), {nom, k}));
                    }
                remplace(debut, debut + taille - 1, QStringLiteral("[LR]"), libelleOuImage(k));
            }
            // The rank rows: one per rank the respondent gives.
            int rang = -1;
            // Looked for after the answer rows have been copied, because those insertions move
            // whatever follows them.
            for (int i = 0; i < parser.Count() && rang < 0; ++i)
                if (estMarque(i, "OrdCont"))
                    rang = i;
            const int rangDebut = rang >= 0 ? ChercheNomTagArriere(QStringLiteral("TR"), parser, rang) : -1;
            int rd = -1, rangFin = -1;
            if (rangDebut >= 0 && ChercheBlocTag(QStringLiteral("TR"), parser, rd, rangFin, rangDebut, -1) &&
                rd == rangDebut && rangFin > rang) {
                const int tableRangs = ChercheNomTagArriere(QStringLiteral("TABLE"), parser, rangDebut);
                if (tableRangs >= 0)
                    parser.GetTag(tableRangs)
                        ->SetValeur(QStringLiteral("id"), Format(QStringLiteral("IdxCont_%d"), {abs}));
                conteneurRangs();
                const int tailleRang = rangFin - rangDebut + 1;
                // The number of rank rows comes from NbReponsesQuali, not from the count of
                // answers offered, so the two tables can differ in length.
                const int rangs = NbReponsesQuali();
                for (int r = 2; r <= rangs; ++r)
                    DupliqueTags(rangDebut, rangFin, rangDebut + tailleRang * (r - 1), parser);
                for (int r = 1; r <= rangs; ++r) {
                    const int debut = rangDebut + tailleRang * (r - 1);
                    for (int i = debut; i < debut + tailleRang; ++i)
                        if (estMarque(i, "OrdCont")) {
                            parser.GetTag(i)->SetValeur(QStringLiteral("OrdCont"), QString::number(abs));
                            // In a rank row Rep holds the rank itself, whereas in an answer row it
                            // holds the name of a hidden field.
                            parser.GetTag(i)->SetValeur(QStringLiteral("Rep"),
                                                        Format(QStringLiteral("\"%d\""), {r}));
                        }
                    remplace(debut, debut + tailleRang - 1, QStringLiteral("[ORDNUM]"), QString::number(r));
                }
            }
        }
    }
    // Reached by the row templates and by those without marks, after the rotating rows have been
    // registered.
    EcritRotationEtControles();
    EcritCorps(parser, TSL);
}
