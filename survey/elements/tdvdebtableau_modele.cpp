// Tables laid out from an author's HTML template: the template grid copied
// into the grid model with its tokens replaced by the table's elements, and
// the simple template repeated as often as the questions need.
#include "survey/elements/tdvdebtableau.h"

#include "base/format.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/scripts/parcoursdocument.h"
#include "survey/scripts/stylespage.h"

namespace {

// What the template walker carries from cell to cell and into nested tables.
struct TEtatModele
{
    TDVDebTableau* Tableau = nullptr;
    TLDVNode* Document = nullptr;
    TLDVPageHTML* Pages = nullptr;
    int IdxPage = -1;
    TObjetDV* E = nullptr; // the current element
    int k = -1;            // its next answer; -1 for none
    // True when the table just walked used up the answers of the current question. The next "[R]"
    // then moves to another element, although k is back at -1.
    bool Fini = false;
    int Limite = -1; // index of the table end
};

bool EstClasseModele(const TObjetDV* Element, const char* Classe)
{
    return Element && InheritsFrom(Element, QString::fromLatin1(Classe));
}

int NbReponsesModele(const TObjetDV* Q)
{
    // The last child is not counted as an answer: a Count() of 5 gives 4 answers, numbered 0 to 3.
    // Null and childless questions give 0.
    return Q ? qMax(0, Q->Count() - 1) : 0;
}

QString RepresentationModele(TEtatModele& Etat, TObjetDV* E)
{
    TStringList l;
    E->SetTLDVPageHTML(Etat.Pages, Etat.IdxPage);
    E->GetRepresentSaisieHTML(Etat.Tableau, l);
    return l.ToQStringList().join(QLatin1String("\r\n"));
}

// The hidden fields a closed question writes before its title or its first
// answer box.
QString ChampsCachesModele(TObjetDV* E)
{
    auto* q = EstClasseModele(E, "TDVQuali") ? dynamic_cast<IQuestionQuali*>(E) : nullptr;
    if (!q)
        return {};
    QString s = q->GetHiddenNameHTML();
    // The additional field is needed only by a single-answer question that uses the empty-box
    // model.
    if (q->UseModeleCaseVide() && q->RepQuali() == TTypeRepQuali::tqUneSeule)
        s += q->GetHiddenNameForCaseUnicWithModel();
    return s;
}

QString TitreModele(TObjetDV* E)
{
    return ChampsCachesModele(E) + E->GetTextHTML();
}

// Attaches the question's information text to the cell as a hint shown on mouse over. Nothing is
// set when the text is blank or the document option is off, and the closing handler is left out
// when hints are to stay open.
void BulleModele(TEtatModele& Etat, TCellule& Cellule, TObjetDV* E)
{
    const QString information = E->InformationQuestion();
    const TOptionDoc& options = Etat.Document->OptionDoc();
    if (information.trimmed().isEmpty() || !options.UseBulleAideInformation)
        return;
    SetParamValue(Cellule.Params, QStringLiteral("onMouseOver"),
                  AttributPopupHint(information, Etat.Tableau->GetZoneIdx()));
    if (!options.IsGarderOuvertBulleAideInformation)
        SetParamValue(Cellule.Params, QStringLiteral("onMouseOut"), QStringLiteral("\"ClosePopupHint()\""));
}

// The next element taking part in the layout, or null past the table end.
TObjetDV* SuivantModele(TEtatModele& Etat, const TObjetDV* E)
{
    TObjetDV* s = GetObjetSuivantUtilisePourHTML(Etat.Document, E);
    // The search runs through the document, so the limit is what keeps elements after the table
    // out of its template.
    return s && s->AbsoluteIndex() < Etat.Limite ? s : nullptr;
}

// Replaces the first occurrence only, and the inserted text is not searched again by this call.
void RemplaceJetonModele(QString& Contenu, const QString& Jeton, const QString& Texte)
{
    const qsizetype i = Contenu.indexOf(Jeton);
    if (i >= 0)
        Contenu.replace(i, Jeton.size(), Texte);
}

void CopieParametres(const TTag& Tag, TStringList& Params)
{
    for (int i = 0; i < Tag.ParamsCount(); ++i)
        if (!Tag.GetParam(i).trimmed().isEmpty())
            Params.Add(Tag.GetParam(i));
}

// The column condition of the table on column `Col`, as a script test;
// empty for none.
QString ConditionColonneModele(TDVDebTableau& T, int Col)
{
    return T.AffCondCol().ConditionHTML(T.AbsoluteIndex(), Col);
}

// Condition must be the complete prefix, "if (...) " included, as the callers build it. The ID
// goes with the hiding so that the cell can be found by name.
void CacheCellule(TCellule& Cellule, int Col, int Row, const TDVDebTableau& T, const QString& Condition)
{
    Cellule.Cacher = true;
    MetIDCelluleTableau(Cellule.Params, Col, Row, T);
    Cellule.ConditionCacher = Condition;
}

// Fills `Modele` (or a model of its own when null, whose HTML goes into
// `Texte`) from the first TABLE between Position and ItemLimite; the index
// of the TABLE's closing item, -1 when there is none.
int RemplitCellulesModele(TEtatModele& Etat, TObjTableauHTML* Modele, QString& Texte, T_TagParser& Parser,
                          int Position, int ItemLimite)
{
    Texte.clear();
    // Once the elements have run out a nested TABLE is no longer walked; its source then joins the
    // cell as ordinary text.
    if (!Etat.E)
        return -1;
    int debut = -1;
    int fin = -1;
    if (!ChercheBlocTag(QStringLiteral("TABLE"), Parser, debut, fin, Position, ItemLimite) ||
        fin > ItemLimite)
        return -1;
    TObjTableauHTML propre;
    TObjTableauHTML& m = Modele ? *Modele : propre;
    if (!Modele)
        m.Init();
    CopieParametres(*Parser.GetTag(debut), m.Params);
    // Text standing before the TABLE is kept in the model. For a nested table it comes back
    // through Texte, and since the caller resumes after the closing item, no text between two
    // tables is lost.
    m.EnteteHTML = Parser.GetTextCut(Position, debut - 1);

    TDVDebTableau& t = *Etat.Tableau;
    const int idxT = t.AbsoluteIndex();
    QStringList libelles;
    // The labels for "[LR]" are the answers of the first element after the table start, provided
    // it is a closed question; otherwise the list stays empty.
    const int premiere = Etat.Document->GetNextObjDVBase(&t);
    if (TObjetDV* q = premiere >= 0 ? Etat.Document->GetObjetDV(premiere) : nullptr;
        EstClasseModele(q, "TDVQuali"))
        for (int i = 0; i + 1 < q->Count(); ++i)
            libelles.append(q->Fils(i)->Libelle());
    // Counts the "[LR]" tokens of this TABLE alone, so a nested table starts again at the first
    // label. The counter goes up before use: the first token reads label 0, and tokens beyond the
    // last label become empty.
    int l = -1;
    TLAffCondItem& conditions = Etat.Document->OptionDoc().LstAffCond();

    int j = 0;
    int trDebut = -1;
    int trFin = -1;
    // Rows are searched up to fin - 1 and cells up to trFin - 1, so the walk stays inside the
    // current block. The indexes j and i count TR and TD blocks: a TD with a colspan still counts
    // as one column, and that is the number the column conditions receive.
    for (int pos = debut + 1; ChercheBlocTag(QStringLiteral("TR"), Parser, trDebut, trFin, pos, fin - 1);
         pos = trFin + 1, ++j) {
        TLCellule* ligne = m.MakeLigne(j);
        CopieParametres(*Parser.GetTag(trDebut), ligne->Params);
        int i = 0;
        int tdDebut = -1;
        int tdFin = -1;
        for (int p = trDebut + 1; ChercheBlocTag(QStringLiteral("TD"), Parser, tdDebut, tdFin, p, trFin - 1);
             p = tdFin + 1, ++i) {
            TCellule* cellule = m.MakeCellule(i, j);
            CopieParametres(*Parser.GetTag(tdDebut), cellule->Params);
            QString contenu;
            int suite = tdDebut + 1;
            // Nested tables are resolved before the cell's own tokens and in source order, so they
            // take their elements first. The loop ends when no further TABLE is found, and the
            // rest of the cell is added after it.
            for (;;) {
                QString imbrique;
                const int fermeture =
                    RemplitCellulesModele(Etat, nullptr, imbrique, Parser, suite, tdFin - 1);
                if (fermeture < 0)
                    break;
                contenu += imbrique;
                suite = fermeture + 1;
            }
            contenu += Parser.GetTextCut(suite, tdFin - 1);

            // The title tokens are replaced only while the walker still stands on the table start,
            // that is before another token has moved it to an element.
            if (EstClasseModele(Etat.E, "TDVDebTableau")) {
                auto* courant = static_cast<TDVDebTableau*>(Etat.E);
                // For the head of a chain "[T1]" is the title of its first table and "[T2]" its
                // own text; for another table both give its own text.
                const bool tete = courant->LierAvec() && !courant->LieAvecLeTabPrec();
                RemplaceJetonModele(
                    contenu, QStringLiteral("[T1]"),
                    tete ? Format(QStringLiteral("<span class=\"fonttabmarl\">%s</span>"),
                                  {TexteVersHTML(courant->TitrePremierTableauLie(), true, false)})
                         : courant->GetTextHTML());
                RemplaceJetonModele(contenu, QStringLiteral("[T2]"), courant->GetTextHTML());
            }
            // The branches below exclude one another, so a cell serves one kind of token, with
            // "[Q]" and "[]" tested first. Those two move to the next element, while "[X]" and
            // "[QX]" stay on the current one. A row with "[Q]" and "[X]" thus shows the title and
            // input of one question, but "[Q]" and "[]" use two elements.
            const bool jetonQ = contenu.contains(QLatin1String("[Q]"));
            const bool jetonV = contenu.contains(QLatin1String("[]"));
            bool place = false;
            if (jetonQ || jetonV) {
                TObjetDV* e = Etat.E ? SuivantModele(Etat, Etat.E) : nullptr;
                Etat.E = e;
                if (e) {
                    BulleModele(Etat, *cellule, e);
                    // Answers start again from the first, so "[R]" cells that follow a "[Q]" list
                    // the answers of that same question.
                    Etat.k = 0;
                    Etat.Fini = false;
                    e->GenObligatoire(Etat.Pages, Etat.IdxPage);
                    const QString representation = RepresentationModele(Etat, e);
                    if (jetonQ)
                        RemplaceJetonModele(contenu, QStringLiteral("[Q]"), TitreModele(e));
                    else
                        RemplaceJetonModele(contenu, QStringLiteral("[]"), representation);
                    // Set by "[Q]" and "[]" alone. Cells with other tokens give the row no ID and
                    // are subject only to the column condition.
                    place = true;
                }
            } else if (contenu.contains(QLatin1String("[X]")) || contenu.contains(QLatin1String("[QX]"))) {
                // From the table start these tokens have no element to show yet, so they move to
                // the first one; afterwards they do not advance.
                if (EstClasseModele(Etat.E, "TDVDebTableau")) {
                    Etat.E = SuivantModele(Etat, Etat.E);
                    Etat.Fini = false;
                }
                if (TObjetDV* e = Etat.E) {
                    BulleModele(Etat, *cellule, e);
                    e->GenObligatoire(Etat.Pages, Etat.IdxPage);
                    const QString representation = RepresentationModele(Etat, e);
                    if (contenu.contains(QLatin1String("[QX]")))
                        RemplaceJetonModele(contenu, QStringLiteral("[QX]"), TitreModele(e));
                    else
                        RemplaceJetonModele(contenu, QStringLiteral("[X]"), representation);
                }
            } else if (contenu.contains(QLatin1String("[R]"))) {
                TObjetDV* q = Etat.E ? GetQualiOuReference(Etat.E) : nullptr;
                bool premiereReponse = false;
                // A new element is taken at the table start, after the last answer, or when the
                // previous table finished the question. With 3 answers, three "[R]" cells take 0,
                // 1 and 2 and leave k at 3, so the fourth cell moves on and writes answer 0 of the
                // next element.
                if ((Etat.k == -1 && EstClasseModele(Etat.E, "TDVDebTableau")) ||
                    Etat.k >= NbReponsesModele(q) || Etat.Fini) {
                    Etat.E = Etat.E ? SuivantModele(Etat, Etat.E) : nullptr;
                    if (Etat.E)
                        Etat.E->GenObligatoire(Etat.Pages, Etat.IdxPage);
                    Etat.k = 0;
                    Etat.Fini = false;
                    premiereReponse = true;
                } else if (Etat.k == -1) {
                    // The element was reached by "[X]" or "[QX]", which leave k alone: its answers
                    // begin here.
                    Etat.k = 0;
                }
                if (Etat.E) {
                    q = GetQualiOuReference(Etat.E);
                    auto* quali = q ? dynamic_cast<IQuestionQuali*>(q) : nullptr;
                    if (quali) {
                        BulleModele(Etat, *cellule, q);
                        const QString reponse =
                            // A title placed by "[Q]" carried the field already.
                            (premiereReponse ? ChampsCachesModele(q) : QString()) +
                            quali->GetReponseHtmlUne(Etat.k);
                        ++Etat.k;
                        RemplaceJetonModele(contenu, QStringLiteral("[R]"), reponse);
                    } else {
                        // An element without a closed question still uses up the token, which
                        // would otherwise show on the page.
                        RemplaceJetonModele(contenu, QStringLiteral("[R]"), QString());
                    }
                }
            } else if (contenu.contains(QLatin1String("[LR]"))) {
                ++l;
                RemplaceJetonModele(contenu, QStringLiteral("[LR]"),
                                    l < libelles.size() ? libelles[l] : QString());
            }

            // Conditions of the cell.
            const QString colonne = ConditionColonneModele(t, i);
            if (!place || !Etat.E) {
                if (!colonne.isEmpty())
                    CacheCellule(*cellule, i, j, t, Format(QStringLiteral("if (%s) "), {colonne}));
            } else {
                TObjetDV* e = Etat.E;
                const QString id = Format(QStringLiteral("line_%d_%d"), {idxT, e->AbsoluteIndex()});
                // Ties the row to the element placed in it. GenTableauModele later recognises rows
                // for the rotation by this "line_" prefix. When a row holds several placed
                // elements, the last one gives the ID.
                SetParamValue(ligne->Params, QStringLiteral("ID"), QLatin1Char('"') + id + QLatin1Char('"'));
                const qint32 n = e->NoVulQuestion();
                const bool absolu = conditions.UseAbsoluteIndexDest();
                const auto champTest = [&]() {
                    if (TDVPageHTML* page = Etat.Pages->GetItem(Etat.IdxPage))
                        page->CorpsHTML.Add(
                            Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                                   {n, EchappeAttributPopupHint(
                                           conditions.ConditionDVS(absolu ? e->AbsoluteIndex() : n))}));
                };
                const bool conditionnel = e->GetAffichageConditionnel();
                // With column conditions in the table, hiding is done cell by cell, so that both
                // tests can apply to one cell. The first cell of the row follows the element's
                // condition alone, unless it is already hidden; if the placed cell is itself the
                // first, the call below replaces that with the combined test.
                if (conditionnel && t.AffCondCol().Count() > 0) {
                    if (TCellule* premiereCellule = m.MakeCellule(0, j); !premiereCellule->Cacher) {
                        premiereCellule->Cacher = true;
                        premiereCellule->ConditionCacher =
                            Format(QStringLiteral("if (%s) "), {conditions.ConditionHTML(n)});
                    }
                    champTest();
                    CacheCellule(*cellule, i, j, t,
                                 colonne.isEmpty()
                                     ? Format(QStringLiteral("if (%s) "), {conditions.ConditionHTML(n)})
                                     : Format(QStringLiteral("if ( (%s) && (%s)) "),
                                              {colonne, conditions.ConditionHTML(n)}));
                } else if (!conditionnel) {
                    if (!colonne.isEmpty())
                        CacheCellule(*cellule, i, j, t, Format(QStringLiteral("if (%s) "), {colonne}));
                } else {
                    // Without column conditions the whole row is hidden at once. The first
                    // conditional element of the row sets the test, and later ones leave it as it
                    // is.
                    if (!ligne->Cacher) {
                        ligne->Cacher = true;
                        ligne->ConditionCacher =
                            Format(QStringLiteral("if (%s) "),
                                   {absolu ? conditions.ConditionHTML(e->AbsoluteIndex(), n)
                                           : conditions.ConditionHTML(n)});
                    }
                    champTest();
                    MetIDCelluleTableau(cellule->Params, i, j, t);
                }
            }
            cellule->Html = contenu;
        }
    }
    // Decides what the next table inherits. With 4 answers and a nested table of two "[R]" cells,
    // k is 2 at its end, so the next nested table goes on with answers 2 and 3. After the fourth
    // answer Fini is set and the next "[R]" takes a new element. Requiring k >= 1 keeps a question
    // whose answers have not started from counting as finished.
    if (Etat.E) {
        const int derniere = NbReponsesModele(GetQualiOuReference(Etat.E));
        Etat.Fini = Etat.k >= 1 && Etat.k >= derniere;
        if (Etat.Fini)
            Etat.k = -1;
    }
    if (!Modele)
        Texte = propre.GenereHTML();
    return fin;
}

} // namespace

bool TDVDebTableau::IsModeleUtilisable() const
{
    const QString modele = FichierModele();
    return UseFichierModele && !modele.isEmpty() && FileExists(modele);
}

// Fills FObjTableau from the table's template file and returns the index of the table end. If the
// document, page or template is missing, it returns the table's own index instead.
int TDVDebTableau::GenTableauModele(TObject* /*Sender*/, TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TObjTableauHTML& m = FObjTableau;
    m.Init();
    TLDVNode* doc = Document();
    const QString fichier = FichierModele();
    TDVPageHTML* page =
        PHtm && IdxPageHTML >= 0 && IdxPageHTML < PHtm->Count() ? PHtm->GetItem(IdxPageHTML) : nullptr;
    // A missing template leaves the model empty.
    TTagParserHTML parser;
    if (!doc || !page || fichier.isEmpty() || !parser.LoadFromFile(ResolveExistingPath(fichier), true))
        return AbsoluteIndex();
    const int fin = IndexFin();
    // The page takes the template's styles as first read.
    FusionneBalisesStyle(parser, page->StyleCSSInt());
    // The file is read again as UTF-8 when it was not already. Item positions such as body and
    // debut are looked up after this, because a new reading may change them.
    if (!parser.IsUTF8())
        parser.Relit(TEncoding::UTF8());
    const int body = ChercheNomTag(QStringLiteral("body"), parser, 0, -1, true);
    const int debut = body >= 0 ? body + 1 : 0;

    InitRotationTri();
    TEtatModele etat;
    etat.Tableau = this;
    etat.Document = doc;
    etat.Pages = PHtm;
    etat.IdxPage = IdxPageHTML;
    // The walk starts on the table itself: this lets the title tokens work and makes the first
    // "[Q]" move to the first element. With the limit at the end index, the end element is never
    // placed.
    etat.E = this;
    etat.Limite = fin;
    QString rien;
    const int fermeture = RemplitCellulesModele(etat, &m, rien, parser, debut, parser.Count() - 1);
    // Rows placed by the walker join the rotation in their order.
    if (Rotation)
        for (int r = 0; r < m.LigneCount(); ++r)
            if (TLCellule* ligne = m.GetLigne(r)) {
                const QString id = EnleveGuillemets(ligne->Params.Values(QStringLiteral("ID")));
                // Rows without a placed element, such as a title row, normally have no such ID and
                // stay out of the rotation.
                if (id.startsWith(QStringLiteral("line_")))
                    AjouteLigneRotation(id);
            }
    AjouteRotationPage(PHtm, page);
    if (fermeture >= 0) {
        // Only the first TABLE is laid out. What follows it, up to the closing BODY tag or the end
        // of the file, is carried over as text below the grid.
        const int finBody = ChercheNomTag(QStringLiteral("/body"), parser, fermeture + 1, -1, true);
        m.PiedPageHTML = parser.GetTextCut(fermeture + 1, finBody >= 0 ? finBody - 1 : parser.Count() - 1);
    }
    // Set after the template's own attributes have been copied, so the table bears the name the
    // scripts expect, such as "TB_12", even if the template gave another ID.
    SetParamValue(m.Params, QStringLiteral("ID"), Format(QStringLiteral("\"TB_%d\""), {AbsoluteIndex()}));
    return fin;
}

int TDVDebTableau::SetObjTableauModeleLie(TLDVPageHTML* PHtm, int IdxPageHTML)
{
    // The head and each linked table fill their own models from their own
    // templates; the outer one-row model holds them side by side.
    TObjTableauHTML exterieur;
    exterieur.Init();
    GenTableauModele(nullptr, PHtm, IdxPageHTML);
    TCellule* c = exterieur.MakeCellule(0, 0);
    // The head's grid is turned into HTML while FObjTableau still holds it; the Assign at the end
    // replaces it with the outer model.
    c->Html = FObjTableau.GenereHTML();
    c->AlignVertical = TTypeVAlign::vTop;
    int col = 0;
    for (auto* l = dynamic_cast<TDVDebTableau*>(FLierAvec); l;
         l = dynamic_cast<TDVDebTableau*>(l->LierAvec())) {
        ++col;
        InitControlesTableau(*l, PHtm, IdxPageHTML);
        l->GenTableauModele(nullptr, PHtm, IdxPageHTML);
        TCellule* cellule = exterieur.MakeCellule(col, 0);
        cellule->Html = l->ObjTableau().GenereHTML();
        cellule->AlignVertical = TTypeVAlign::vTop;
        // The HTML now stands in the outer cell, so the linked table's own grid is emptied.
        l->ObjTableau().Init();
    }
    FObjTableau.Assign(exterieur);
    return IndexFinChaine();
}

// ---- simple template -----------------------------------------------------------------------

namespace {

// Loads the template and copies the resources it uses into the document's folder. An unreadable
// template gives false and the caller returns early, whereas a failed copy throws and interrupts
// the generation.
bool ChargeModeleSimple(T_TagParser& Parser, const QString& Fichier, const QString& DossierDocument)
{
    if (!Parser.LoadFromFile(ResolveExistingPath(Fichier), true))
        return false;
    TStringList ressources;
    LocaliseRessourcesHTML(Parser, Fichier, &ressources, ExtractFilePath(Fichier));
    if (QString raison; !CopieRessourcesDansDossier(ressources, DossierDocument, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
    return true;
}

// The first text item from the start holding the token; -1.
int ChercheJeton(const T_TagParser& Parser, const QString& Jeton)
{
    // Searches from the first item on each call. A filled token is gone from its item, so the next
    // call finds the following one.
    return ChercheTexte(Parser, Jeton, 0, false);
}

// Writes a finished copy of the template into Corps. A text item still holding a condition mark is
// emptied entirely, but the items between the marks remain. Only the part inside BODY is kept, or
// everything when the tag is absent, and an empty result adds nothing.
void NettoieModeleCond(T_TagParser& Parser, TStringList& Corps)
{
    for (int i = 0; i < Parser.Count(); ++i) {
        TTag* tag = Parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText &&
            (tag->Tag().contains(QLatin1String("[COND]")) || tag->Tag().contains(QLatin1String("[/COND]"))))
            tag->SetTextItem(QString());
    }
    const int body = ChercheNomTag(QStringLiteral("BODY"), Parser, 0, -1, true);
    const int finBody = ChercheNomTag(QStringLiteral("/BODY"), Parser, 0, -1, true);
    const QString texte =
        Parser.GetTextCut(body >= 0 ? body + 1 : 0, finBody >= 0 ? finBody - 1 : Parser.Count() - 1);
    if (!texte.isEmpty())
        Corps.Add(texte);
}

} // namespace

// Fills the tokens of one template copy element by element and starts another copy when none is
// left. The output goes into Corps as text, not into the grid model. Returns the index where the
// walk stopped, normally the table end, or the table's own index if the template cannot be used.
int TDVDebTableau::GenTableauModeleSimple(TObject* /*Sender*/, TStringList& Corps, int IdxPageHTML,
                                          TLDVPageHTML* PHtm)
{
    TLDVNode* doc = Document();
    const QString fichier = FichierModele();
    if (!doc || fichier.isEmpty())
        return AbsoluteIndex();
    const QString dossier = IncludeTrailingPathDelimiter(ExtractFilePath(doc->Fichier()));
    TDVPageHTML* page =
        PHtm && IdxPageHTML >= 0 && IdxPageHTML < PHtm->Count() ? PHtm->GetItem(IdxPageHTML) : nullptr;
    TTagParserHTML parser;
    if (!ChargeModeleSimple(parser, fichier, dossier))
        return AbsoluteIndex();
    // Each fresh copy of the template is taken from this first reading.
    TTagParserHTML vierge;
    vierge.Assign(parser);
    if (page)
        FusionneBalisesStyle(parser, page->StyleCSSInt());
    TLAffCondItem& conditions = doc->OptionDoc().LstAffCond();
    // Item from which the next condition block is sought, so that successive conditional elements
    // take successive blocks. It goes back to 0 with a fresh copy.
    int apresCond = 0;

    const int fin = IndexFin();
    int p = AbsoluteIndex() + 1;
    for (; p < fin && p < doc->Count() - 1; ++p) {
        TObjetDV* e = doc->GetObjetDV(p);
        e->GetVariableGlobale(PHtm);
        if (EstClasseModele(e, "TDVReponse"))
            continue;
        // Calculations, texts and numeric questions take a place in the template only when they
        // are visible in HTML.
        if ((EstClasseModele(e, "TDVCalcul") || EstClasseModele(e, "TDVTexte") ||
             EstClasseModele(e, "TDVQuanti")) &&
            !(dynamic_cast<TObjetDVBase*>(e) && static_cast<TObjetDVBase*>(e)->VoirHTML()))
            continue;
        TStringList l;
        e->SetTLDVPageHTML(PHtm, IdxPageHTML);
        e->GetRepresentSaisieHTML(this, l);
        const QString representation = l.ToQStringList().join(QLatin1String("\r\n"));
        e->GenObligatoire(PHtm, IdxPageHTML);
        auto* quali = EstClasseModele(e, "TDVQuali") ? dynamic_cast<IQuestionQuali*>(e) : nullptr;

        bool vide = false;
        // The first try uses the current copy and the second a fresh one. The limit also stops the
        // loop for a template that has no token at all.
        for (int essai = 0; essai < 2; ++essai) {
            int param = -1;
            // "[]" is sought in attributes as well as in text, the other tokens in text only.
            const int v =
                ChercheTexteOuParam(parser, QStringLiteral("[]"), 0, parser.Count() - 1, false, param);
            const int q = ChercheJeton(parser, QStringLiteral("[Q]"));
            const int r = ChercheJeton(parser, QStringLiteral("[R]"));
            bool place = false;
            // A title is placed only if its token comes before the next "[]". An element takes
            // either a title with answers or a "[]", not both: in "[Q] []" the first element fills
            // the title and the next one the input.
            if (q >= 0 && (v < 0 || q < v)) {
                parser.GetTag(q)->SetTextItem(e->GetTextHTML());
                place = true;
            }
            // Searched again because the title may have replaced the very item in which "[R]" was
            // found.
            const int r2 = ChercheJeton(parser, QStringLiteral("[R]"));
            if (r2 >= 0 && (v < 0 || r2 < v) && quali) {
                int item = r2;
                // Stops when the answers or the tokens run out. With 3 answers and 5 tokens, two
                // tokens are left for the next closed question. The hidden fields go in front of
                // the first answer.
                for (int k = 0; k + 1 < e->Count() && item >= 0; ++k) {
                    parser.GetTag(item)->SetTextItem((k == 0 ? ChampsCachesModele(e) : QString()) +
                                                     quali->GetReponseHtmlUne(k));
                    item = ChercheJeton(parser, QStringLiteral("[R]"));
                }
                place = true;
            }
            if (!place && v >= 0 && (q < 0 || v < q)) {
                TTag* tag = parser.GetTag(v);
                if (tag->TypeTag() == TTypeTag::ttText) {
                    QString t = tag->Tag();
                    tag->SetTextItem(t.replace(QLatin1String("[]"), representation));
                } else {
                    // Inside a tag the input's HTML would not fit, so an attribute receives the
                    // plain label.
                    for (int i = 0; i < tag->ParamsCount(); ++i)
                        if (tag->GetParam(i).contains(QLatin1String("[]")))
                            tag->Params()[i].replace(QLatin1String("[]"), e->Libelle());
                }
                place = true;
            }
            if (!place && v < 0 && q < 0 && r < 0) {
                // The copy is full: write it out and start a fresh one.
                NettoieModeleCond(parser, Corps);
                parser.Assign(vierge);
                apresCond = 0;
                vide = true;
                continue;
            }
            break;
        }
        Q_UNUSED(vide);
        if (!e->GetAffichageConditionnel())
            continue;
        const qint32 n = e->NoVulQuestion();
        // This field goes straight into Corps and so stands ahead of the template copy, which is
        // written when full or at the end.
        Corps.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                         {n, EchappeAttributPopupHint(conditions.ConditionDVS(
                                 conditions.UseAbsoluteIndexDest() ? e->AbsoluteIndex() : n))}));
        const int debutCond = ChercheTexte(parser, QStringLiteral("[COND]"), apresCond, false);
        const int finCond =
            debutCond >= 0 ? ChercheTexte(parser, QStringLiteral("[/COND]"), debutCond, false) : -1;
        if (debutCond < 0 || finCond < 0)
            continue;
        // Removing the marks by hand keeps the rest of these two items; otherwise
        // NettoieModeleCond would empty them along with the marks.
        for (int i : {debutCond, finCond}) {
            QString t = parser.GetTag(i)->Tag();
            t.remove(QLatin1String("[COND]"));
            t.remove(QLatin1String("[/COND]"));
            parser.GetTag(i)->SetTextItem(t);
        }
        // Each item becomes a string of the script: quotes and line breaks
        // of the template must not end it, and the statements written one
        // after the other need their separators.
        for (int i = debutCond + 1; i < finCond; ++i)
            parser.GetTag(i)->SetTextItem(QStringLiteral("document.write('") +
                                          EchappeChaineJvs(parser.GetTag(i)->Text(), false) +
                                          QStringLiteral("');"));
        auto ouvre = std::make_unique<TTag>();
        ouvre->SetTag(QStringLiteral("<SCRIPT>"));
        auto si = std::make_unique<TTag>();
        si->SetTextItem(Format(QStringLiteral("if (%s) {"), {conditions.ConditionHTML(n)}));
        auto accolade = std::make_unique<TTag>();
        accolade->SetTextItem(QStringLiteral("}"));
        auto ferme = std::make_unique<TTag>();
        ferme->SetTag(QStringLiteral("</SCRIPT>"));
        // Inserting at the rear first leaves debutCond valid for the front. With the marks at 10
        // and 14, the script tag lands at 11, the test at 12, the three writes at 13 to 15, the
        // brace at 16 and the closing tag at 17. The end mark moves to 18, which is finCond + 4.
        parser.Insert(finCond, std::move(ferme));
        parser.Insert(finCond, std::move(accolade));
        parser.Insert(debutCond + 1, std::move(si));
        parser.Insert(debutCond + 1, std::move(ouvre));
        apresCond = finCond + 4;
    }
    // The last copy is written even if it is only partly filled, and a table without elements
    // still yields one copy.
    NettoieModeleCond(parser, Corps);
    return p;
}
