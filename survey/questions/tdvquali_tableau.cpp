// The closed question as a row of a table of questions: as HTML text rows
// (its row and the row of column heads) and as cells of a table model.
#include "base/format.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/itableaucellules.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"

namespace {

// The table start the question sits in; null without document or table.
TDVDebTableau* TableauDe(TObjetDV& Question)
{
    // The search by class name and position needs a TLDVNode, so any other kind of document counts
    // as having no table, exactly like a question with no document.
    auto* document = dynamic_cast<TLDVNode*>(Question.DocumentDV());
    if (!document)
        return nullptr;
    const int i = document->GetPrevObjetDV(QStringLiteral("TDVDebTableau"), &Question);
    // A negative index means that no table start precedes the question. The cast also yields null
    // if the element found is of another type, so callers have a single null case to test.
    return i >= 0 ? dynamic_cast<TDVDebTableau*>(document->GetObjetDV(i)) : nullptr;
}

// Overwrites the element's own width settings with those of the table, so the row methods can then
// read their own fields without asking the table again. IsTailleFirstCol says whether a
// first-column width applies at all; IsUniteFirstColPixel says whether it is in pixels or in
// percent.
void CopieTaillesColonnes(const TObjetDV& Tableau, TObjetDV& Element)
{
    Element.TailleFirstCol = Tableau.TailleFirstCol;
    Element.TailleAutreColPixel = Tableau.TailleAutreColPixel;
    Element.IsTailleFirstCol = Tableau.IsTailleFirstCol;
    Element.IsTailleAutreColPixel = Tableau.IsTailleAutreColPixel;
    Element.IsUniteFirstColPixel = Tableau.IsUniteFirstColPixel;
    Element.IsUniteAutreColPixel = Tableau.IsUniteAutreColPixel;
}

// Column 0 is the label column and answer i uses column i + 1. Without a table or a colour the
// result is an empty string, which callers drop into the cell's tag as it is, leaving a cell with
// no bgcolor.
QString CouleurColonne(const TDVDebTableau* Tableau, int NoCol)
{
    TColor couleur = 0;
    if (!Tableau || !Tableau->CouleurColonneTableau(NoCol, couleur))
        return {};
    return Format(QStringLiteral("bgcolor=\"%s\""), {CouleurVersHTML(couleur)});
}

QString Lignes(const TStringList& l)
{
    return l.ToQStringList().join(QLatin1String("\r\n"));
}

// Presentations that take one cell for all their answers in a table.
bool UneCellule(TTypePresQuali p)
{
    // For these, GetCelluleTableau writes a single answer cell after the label, and
    // GetColonneTableau refuses to write a row of heads.
    return p == TTypePresQuali::tqListe || p == TTypePresQuali::tqCurseur ||
           p == TTypePresQuali::tqImageMAP || p == TTypePresQuali::tqCurseurSansBarre;
}

} // namespace

// Appends the question to TSL as one text row: the label cell, or an empty one in its place, then
// either one cell for the whole list or one cell per answer. With WithTR false the caller supplies
// the row tags itself. Any display condition is applied last, over the lines added here.
void TDVQuali::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    FInTableau = true;
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TDVDebTableau* tableau = TableauDe(*this);
    TFont police;
    // Must come before the width tests below, which read the question's own fields.
    if (tableau)
        CopieTaillesColonnes(*tableau, *this);
    // The table's line font wins unless the table keeps the default; then comes the document's
    // answer font. The question's own font serves only when there is no document.
    if (document)
        police.Assign(tableau && !tableau->FontLigneParDefaut ? tableau->FontLigne
                                                              : document->OptionDoc().PoliceRep);
    else if (Font)
        police.Assign(*Font);
    const QString couleurLibelle = CouleurColonne(tableau, 0);
    const qint32 q = NoVulQuestion();
    // Hidden field that gives the number of answers under the question's number: question 3 with 4
    // answers gives a field Q3 of value 4. It is built here but written inside the first cell,
    // with or without a label, so that it stays within the row.
    const QString cache = ScriptActif()
                              ? Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%d\" VALUE=\"%d\">"),
                                       {q, NbReponsesQuali()})
                              : QString();

    const bool conditionnel = AffichageConditionnel() && document;
    int premier = TSL.Count();
    if (conditionnel) {
        // The condition is looked up by position in the document or by question number, depending
        // on how the document indexes its conditions. It is escaped because it ends up inside a
        // quoted attribute.
        const QString condition =
            document->ConditionAffichage(document->AffCondIndexAbsolu() ? AbsoluteIndex() : q);
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                       {q, EchappeAttributPopupHint(condition)}));
        // Moves the start past the hidden TESTQ field. That field must stay plain HTML outside the
        // wrapped lines, since only the lines from premier onwards are turned into script at the
        // end.
        premier = TSL.Count();
    }
    if (WithTR) {
        // The help text sits in a script string that itself sits in an attribute, so it is escaped
        // for the script first and for the attribute second. The browser undoes the two in the
        // opposite order.
        const QString information = InformationQuestion();
        if (!information.trimmed().isEmpty() && document && document->UseBulleAideInformation())
            TSL.Add(
                Format(QStringLiteral("<TR onMouseOver=\"PopupHint('%s')\" onMouseOut=\"ClosePopupHint()\">"),
                       {EchappeAttributPopupHint(EchappeChaineJvs(information, false))}));
        else
            TSL.Add(QStringLiteral("<TR>"));
    }
    if (WithLabel) {
        // Attributes are gathered first so that a cell with none gets a bare tag. A first-column
        // width of 30 is written as 30 in pixel mode and as 30% otherwise; zero or a negative
        // width is left out.
        QStringList attributs;
        if (FUseFichierTexte && PlusieursReponses())
            attributs.append(QStringLiteral("valign=\"top\""));
        if (IsTailleFirstCol && TailleFirstCol > 0)
            attributs.append(IsUniteFirstColPixel
                                 ? Format(QStringLiteral("WIDTH=\"%d\""), {TailleFirstCol})
                                 : Format(QStringLiteral("WIDTH=\"%d%%\""), {TailleFirstCol}));
        if (!couleurLibelle.isEmpty())
            attributs.append(couleurLibelle);
        TSL.Add((attributs.isEmpty() ? QStringLiteral("<TD>")
                                     : QStringLiteral("<TD ") + attributs.join(u' ') + u'>') +
                cache);
        // The result is kept because the bullet opens a nested table around the label, and the
        // same test must decide whether it is closed after the label.
        const bool puce = IsPuceTableauValide(*this);
        if (puce)
            GenDebutPuceTableau(*this, TSL);
        TSL.Add(FormatTextePoliceHTML(police, GetTextHTML()));
        if (puce)
            FermeTableauHTML(TSL);
        TSL.Add(QStringLiteral("</TD>"));
    } else {
        // Even without a label the first cell is written, so the answers stay under their heads;
        // it keeps the column colour and carries the hidden field.
        TSL.Add(Format(QStringLiteral("<TD %s>%s&nbsp;</TD>"), {couleurLibelle, cache}));
    }

    TStringList reponses;
    // A text-file source takes precedence over the presentation. Either way, all the answers share
    // one cell, coloured as column 1.
    if (FUseFichierTexte || Presentation() == TTypePresQuali::tqListe) {
        if (FUseFichierTexte)
            EcritListeFichierTexte(reponses);
        else
            EcritListesDeroulantes(reponses);
        TSL.Add(Format(QStringLiteral("<TD ALIGN=LEFT VALIGN=MIDDLE %s>"), {CouleurColonne(tableau, 1)}) +
                Lignes(reponses) + QStringLiteral("</TD>"));
    } else {
        for (int i = 0; i < NbReponsesReelles(); ++i) {
            const QString couleur = CouleurColonne(tableau, i + 1);
            // The box is requested in the same fixed presentation for every answer, whatever the
            // question's own, because the answer's text appears in the row of heads.
            const QString boite = Case(i, false, TTypePresQuali::tqCocheNoPuceGauche, false);
            TSL.Add(IsTailleAutreColPixel
                        ? Format(QStringLiteral("<TD WIDTH=\"%d\" %s><CENTER>%s</CENTER></TD>"),
                                 {TailleAutreColPixel, couleur, boite})
                        : Format(QStringLiteral("<TD %s><CENTER>%s</CENTER></TD>"), {couleur, boite}));
        }
    }
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
    // The row's lines become script strings: a quote in a label would end
    // them early.
    if (conditionnel && TSL.Count() - premier >= 2)
        EncadreAffichageConditionnelJvs(TSL, premier, TSL.Count() - 1, q, document);
    Q_UNUSED(Sender);
}

// Writes the row of column heads that goes with GenTableau: a blank cell above the labels, then
// the answer labels in the same order and with the same column colours.
void TDVQuali::GetReponseHtml(TObject*, TStringList& TSL, bool WithLabel, bool WithTR)
{
    TDVDebTableau* tableau = TableauDe(*this);
    // This changes the fonts of the answer objects themselves, and it has to happen before
    // LibelleReponseHTML is called for them below. Answers without a font are left alone.
    if (tableau && !tableau->FontColonneParDefaut)
        for (int i = 0; i < NbReponsesReelles(); ++i)
            if (Fils(i)->Font)
                Fils(i)->Font->Assign(tableau->FontColonne);
    if (WithTR)
        TSL.Add(QStringLiteral("<TR>"));
    const QString couleur0 = CouleurColonne(tableau, 0);
    if (!WithLabel) {
        TSL.Add(Format(QStringLiteral("<TD %s>&nbsp;</TD>"), {couleur0}));
    } else {
        const QString nomPolice = Font ? Font->Name() : QString();
        const QString couleurPolice = Font ? CouleurVersHTML(Font->Color()) : QStringLiteral("000000");
        // Three forms of the blank corner cell: no width, width in pixels, width in percent. In
        // the last one the percent sign is passed as an argument, so a width of 30 comes out as
        // 30%.
        if (!IsTailleFirstCol)
            TSL.Add(Format(QStringLiteral("<TD %s><FONT FACE=\"%s\" SIZE=%d COLOR=%s>&nbsp;</FONT></TD>"),
                           {couleur0, nomPolice, GetFontSizeHTML(), couleurPolice}));
        else if (IsUniteFirstColPixel)
            TSL.Add(Format(
                QStringLiteral("<TD WIDTH=\"%d\" ALIGN=CENTER VALIGN=MIDDLE %s><FONT FACE=\"%s\" SIZE=%d "
                               "COLOR=%s>&nbsp;</FONT></TD>"),
                {TailleFirstCol, couleur0, nomPolice, GetFontSizeHTML(), couleurPolice}));
        else
            TSL.Add(Format(
                QStringLiteral("<TD WIDTH=\"%d%s\" ALIGN=CENTER VALIGN=MIDDLE %s><FONT FACE=\"%s\" SIZE=%d "
                               "COLOR=%s>&nbsp;</FONT></TD>"),
                {TailleFirstCol, QStringLiteral("%"), couleur0, nomPolice, GetFontSizeHTML(),
                 couleurPolice}));
    }
    // A drop-down list has a single answer cell, so one blank head stands above it instead of one
    // label per answer.
    if (Presentation() == TTypePresQuali::tqListe) {
        TSL.Add(Format(QStringLiteral("<TD %s>&nbsp;</TD>"), {CouleurColonne(tableau, 1)}));
    } else {
        for (int i = 0; i < NbReponsesReelles(); ++i) {
            const QString couleur = CouleurColonne(tableau, i + 1);
            TSL.Add(IsTailleAutreColPixel
                        ? Format(QStringLiteral("<TD WIDTH=\"%d\" ALIGN=CENTER VALIGN=MIDDLE %s>%s</TD>"),
                                 {TailleAutreColPixel, couleur, LibelleReponseHTML(i)})
                        : Format(QStringLiteral("<TD ALIGN=CENTER VALIGN=MIDDLE %s>%s</TD>"),
                                 {couleur, LibelleReponseHTML(i)}));
        }
    }
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
}

// Fills the table model instead of text. ACol enters as the label's column and is advanced for
// each answer cell, so on a normal return it designates the last cell written. The label cell is
// completed first, then the answers, then the span, and the label is moved last.
void TDVQuali::GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    FInTableau = true;
    IDocumentDV* document = DocumentDV();
    ITableauCellules* tableau = nullptr;
    TObjetDV* debut = nullptr;
    TFont police;
    if (Font)
        police.Assign(*Font);
    bool libelleADroite = false;
    if (document) {
        document->GetPoliceOption(TOptChange::topPoliceRep, police);
        // Walks back to the nearest earlier element that offers the cell interface, whatever its
        // class, unlike TableauDe, which searches for one class name. Both pointers designate the
        // same object: tableau for the cell queries, debut for the width fields.
        for (int i = AbsoluteIndex() - 1; i >= 0 && !tableau; --i)
            if (TObjetDV* e = document->GetObjetDV(i); (tableau = dynamic_cast<ITableauCellules*>(e)))
                debut = e;
        if (tableau) {
            CopieTaillesColonnes(*debut, *this);
            // Fonts are applied from weakest to strongest: the question's, then the document
            // option, then the table's line font if it has one.
            if (const TFont* ligne = tableau->PoliceLigneTableau())
                police.Assign(*ligne);
            // A Sender that is itself a table decides the side of the label; otherwise the table
            // found above does.
            const auto* source = dynamic_cast<ITableauCellules*>(Sender);
            libelleADroite = (source ? source : tableau)->LibelleLigneADroiteTableau();
        }
    }
    TCellule* cellule = ObjTableau.MakeCellule(ACol, ARow);
    TLCellule* ligne = ObjTableau.GetLigne(ARow);
    // Outside HTML view the whole input representation goes into one cell. The method stops there,
    // so ACol is not advanced and no colour, width or condition is set.
    if (!FVoirHTML) {
        TStringList l;
        GetRepresentSaisieHTML(Sender, l);
        cellule->Html = Lignes(l);
        return;
    }
    const int colonneDepart = ACol;
    TColor couleur = 0;
    if (tableau) {
        static const TTypeHAlign aligns[] = {TTypeHAlign::hLeft, TTypeHAlign::hCenter, TTypeHAlign::hRight};
        // A value outside 0 to 2 leaves the cell's alignment as it was created.
        const int a = tableau->AlignementLibelleLigne();
        if (a >= 0 && a <= 2)
            cellule->AlignHorizontal = aligns[a];
        if (tableau->CouleurColonneTableau(0, couleur)) {
            cellule->Color = couleur;
            cellule->UseColor = true;
        }
    }
    QString texte;
    if (ScriptActif()) {
        ObjTableau.AddToEnteteHTML(GetHiddenName());
        if (Libelle().trimmed().isEmpty())
            texte = QStringLiteral("&nbsp;");
    }
    if (GetAffichageConditionnel() && document) {
        // Linked tables share a condition. The first of a chain hides its row by testing the
        // question's TESTQ field; one linked on both sides gets no condition here; the last of a
        // chain, an unlinked table or no table at all goes through
        // GetConditionCacherCelluleTableau.
        if (tableau && tableau->EstLieAvecSuivant() && !tableau->EstLieAvecPrecedent()) {
            ligne->Cacher = true;
            const QString condition =
                document->IsDestinationAffCond(NoVulQuestion())
                    ? Format(QStringLiteral("document.MRLFLD.TESTQ%d.value==\"1\""), {NoVulQuestion()})
                    : QString();
            ligne->ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
        } else if (!tableau || !tableau->EstLieAvecSuivant()) {
            GetConditionCacherCelluleTableau(ObjTableau, ACol, ARow);
        }
    }
    if (IsTailleFirstCol) {
        cellule->Width = TailleFirstCol;
        cellule->IsWidthPercent = !IsUniteFirstColPixel;
    } else {
        cellule->Width = -1;
    }
    // The bullet and the mandatory symbol each open a nested table in front of the label. Their
    // closing tags are added only after the label and the hidden field, so puce and symbole must
    // not change in between.
    TStringList ouverture;
    const bool puce = IsPuceTableauValide(*this);
    if (puce)
        GenDebutPuceTableau(*this, ouverture);
    const QString symbole = document && IsObligatoire() ? document->ImageSymboleObligatoire() : QString();
    if (!symbole.isEmpty())
        GenDebutPuceImage(symbole, ouverture);
    texte += Lignes(ouverture);
    // When the table continues the previous one, the label is left out, but the cell itself is
    // still made and keeps its place in the row.
    if (!tableau || !tableau->EstLieAvecPrecedent()) {
        QString libelle = FormatTextePoliceHTML(police, GetTextHTML());
        // Another question can be shown to the right of the label. It is found by its question
        // number, and if it is no longer in the document the label stays as it is.
        if (FIsQuestLiaisEnrichit && FQuestLiaisEnrichit > 0 && document) {
            auto* noeud = dynamic_cast<TLDVNode*>(document);
            const int i = noeud ? noeud->IndexOfQuest(FQuestLiaisEnrichit) : -1;
            if (TObjetDV* enrichie = i >= 0 ? document->GetObjetDV(i) : nullptr) {
                TStringList l;
                enrichie->GetRepresentSaisieHTML(Sender, l);
                libelle = Format(QStringLiteral("<table><tr><td>%s</td><td>%s</td></tr></table>"),
                                 {libelle, Lignes(l).trimmed()});
            }
        }
        if (FVultarMultimedia->AffichageImage == 7)
            libelle = Format(QStringLiteral("<TABLE><TR><TD align=\"center\"><IMG SRC=\"%s\"></TD></TR><TD "
                                            "align=\"center\">%s</TD></TR></TABLE>"),
                             {ExtractFileName(FVultarMultimedia->CheminImage()), libelle});
        texte += libelle;
    }
    const bool boites = !UneCellule(Presentation());
    // Needed only for a single-answer question drawn as separate boxes with a model for the
    // checked state; the hidden field goes into the label cell.
    if (!PlusieursReponses() && !ModeleCaseChecked().isEmpty() && boites)
        texte += GetHiddenNameForCaseUnicWithModel();
    // Closes as many nested tables as were opened above: with both a symbol and a bullet the loop
    // runs twice, with neither it does not run.
    for (int i = (symbole.isEmpty() ? 0 : 1) + (puce ? 1 : 0); i > 0; --i)
        texte += QStringLiteral("</TD></TR></TABLE>");
    cellule->Html = texte;
    const QString information = InformationQuestion();
    if (document && !information.trimmed().isEmpty() && document->UseBulleAideInformation()) {
        // The value carries its own double quotes, and the text inside is escaped for the script
        // and then for the attribute, as in GenTableau.
        SetParamValue(cellule->Params, QStringLiteral("onMouseOver"),
                      u'"' +
                          Format(QStringLiteral("PopupHint('%s')"),
                                 {EchappeAttributPopupHint(EchappeChaineJvs(information, false))}) +
                          u'"');
        SetParamValue(cellule->Params, QStringLiteral("onMouseOut"), QStringLiteral("\"ClosePopupHint()\""));
    }

    // ACol is captured by reference, so the condition is that of the column current at the time of
    // the call. Call it only after ACol has been advanced to the cell passed in.
    const auto conditionColonne = [&](TCellule* c) {
        if (!tableau)
            return;
        const QString condition = tableau->ConditionColonneHTML(ACol);
        if (!condition.isEmpty()) {
            c->Cacher = true;
            c->ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
        }
    };
    // Remembers the cell to widen at the end. Starting with the label cell keeps it valid when the
    // question has no answers or an exception comes early.
    TCellule* derniere = cellule;
    try {
        if (boites) {
            for (int i = 0; i < NbReponsesReelles(); ++i) {
                ++ACol;
                TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
                derniere = c;
                if (tableau) {
                    c->AlignHorizontal = TTypeHAlign::hCenter;
                    c->AlignVertical = TTypeVAlign::vMiddle;
                    // Colours go by the answer's rank, while the column condition uses ACol, its
                    // position in the table. The two numbers agree only when the row starts at
                    // column 0.
                    if (tableau->CouleurColonneTableau(i + 1, couleur)) {
                        c->Color = couleur;
                        c->UseColor = true;
                    }
                }
                c->Html = Case(i, false, TTypePresQuali::tqCocheNoPuceGauche, false);
                if (IsTailleAutreColPixel)
                    c->Width = TailleAutreColPixel;
                conditionColonne(c);
            }
        } else {
            ++ACol;
            TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
            derniere = c;
            if (tableau) {
                c->AlignHorizontal = TTypeHAlign::hCenter;
                if (tableau->CouleurColonneTableau(1, couleur)) {
                    c->Color = couleur;
                    c->UseColor = true;
                }
            }
            // Image maps and sliders also need something on the page itself, a style or a flag.
            // Without a current page that step is skipped and the cell is still written.
            TDVPageHTML* page = PageEnCours();
            TStringList l;
            if (FIsMapping || Presentation() == TTypePresQuali::tqImageMAP) {
                if (page)
                    AjouteStyleImageMap(*page);
                EcritImageMap(l);
            } else if (IsCurseur()) {
                if (page && !page->UseCurseurs)
                    page->UseCurseurs = IsCurseur();
                EcritCurseur(l);
            } else {
                EcritListesDeroulantes(l);
            }
            c->Html = Lignes(l);
            conditionColonne(c);
        }
    } catch (const std::exception&) {
        // The cells written so far stay; the row still spans the table.
    }
    if (tableau) {
        // Widens the last cell so that a short row fills the table. With 5 table columns t is 6;
        // if GetNbCol() is 2, the span is 6 - 2 + 1 = 5.
        const int t = qMax(2, tableau->NbColonnesTableau() + 1);
        if (GetNbCol() < t)
            derniere->Span = t - GetNbCol() + 1;
    }
    // Done last, because the code above relies on the label being at colonneDepart and the answers
    // following it. With no answer cell there is nothing to move past.
    if (libelleADroite && colonneDepart < ACol)
        ligne->MoveCell(colonneDepart, ACol);
}

// Writes the row of column heads into the model, to match GetCelluleTableau. A false result means
// that no cell was made and ACol is unchanged, so the caller can tell that the question has no
// heads.
bool TDVQuali::GetColonneTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    if (UneCellule(Presentation()))
        return false;
    IDocumentDV* document = DocumentDV();
    TDVDebTableau* tableau = TableauDe(*this);
    const int colonneDepart = ACol;
    TCellule* premiere = ObjTableau.MakeCellule(ACol, ARow);
    TColor couleur = 0;
    if (tableau && tableau->CouleurColonneTableau(0, couleur)) {
        premiere->Color = couleur;
        premiere->UseColor = true;
    }
    if (IsTailleFirstCol) {
        premiere->Width = TailleFirstCol;
        premiere->IsWidthPercent = !IsUniteFirstColPixel;
    }
    // The blank corner cell receives the head font directly, whereas the answers below receive it
    // through their own font objects, which are modified for good.
    if (tableau && !tableau->FontColonneParDefaut)
        premiere->SetFont(tableau->FontColonne);
    premiere->Html = QStringLiteral("&nbsp;");
    for (int i = 0; i < NbReponsesReelles(); ++i) {
        ++ACol;
        TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
        TObjetDV* reponse = Fils(i);
        if (tableau && !tableau->FontColonneParDefaut && reponse->Font)
            reponse->Font->Assign(tableau->FontColonne);
        if (tableau && tableau->CouleurColonneTableau(i + 1, couleur)) {
            c->Color = couleur;
            c->UseColor = true;
        }
        c->AlignHorizontal = TTypeHAlign::hCenter;
        if (tableau) {
            // ACol has already been advanced, so a head is hidden under the same condition as the
            // answer cells that GetCelluleTableau puts in that column.
            const QString condition = tableau->ConditionColonneHTML(ACol);
            if (!condition.isEmpty()) {
                c->Cacher = true;
                c->ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
            }
        }
        const auto* r = dynamic_cast<const TDVReponse*>(reponse);
        // Here the head is the answer's picture, with the label as its alternative text. Only the
        // file name of the path is kept, so the page refers to the image without any folder.
        if (r && r->VultarMultimedia().AffichageImage == 8) {
            QString taille;
            // Each dimension is written only if positive: 120 by 80 gives both attributes, 120 by
            // 0 gives the width alone, and with neither the image keeps its natural size.
            if (FLargeurImageDef > 0)
                taille = Format(QStringLiteral("width=\"%d\" "), {FLargeurImageDef});
            if (FHauteurImageDef > 0)
                taille += Format(QStringLiteral("height=\"%d\""), {FHauteurImageDef});
            const QString src =
                ExtractFileName(GetCheminFichierDocument(document, r->VultarMultimedia().CheminImage()))
                    .toHtmlEscaped();
            c->Html = taille.isEmpty() ? Format(QStringLiteral("<IMG SRC=\"%s\" alt=\"%s\">"),
                                                {src, reponse->Libelle().toHtmlEscaped()})
                                       : Format(QStringLiteral("<IMG SRC=\"%s\" %s alt=\"%s\">"),
                                                {src, taille, reponse->Libelle().toHtmlEscaped()});
        } else {
            c->Html = LibelleReponseHTML(i);
        }
        c->Width = IsTailleAutreColPixel ? TailleAutreColPixel : -1;
    }
    // Same precedence as for the answer rows, so that heads and rows agree on the label's side:
    // Sender if it is a table, otherwise the table found, otherwise the left.
    const auto* source = dynamic_cast<ITableauCellules*>(Sender);
    const bool libelleADroite =
        source ? source->LibelleLigneADroiteTableau() : (tableau && tableau->LibelleLigneADroiteTableau());
    // The blank corner cell follows the labels to the right end, which keeps each head above its
    // own answers.
    if (libelleADroite && colonneDepart < ACol)
        ObjTableau.GetLigne(ARow)->MoveCell(colonneDepart, ACol);
    return true;
}
