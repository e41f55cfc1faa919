/*
 * Builds the labels, digit boxes, legends and combs of a grid as children of one drawing, then
 * finds them again by their place in FFils. Init runs ConstruitFils of the concrete grid, which
 * calls ConstruitColonnes, AjouteRangees or AjoutePeigne; these add the children in a fixed order.
 * MarqueColonne and AjouteRepColonnes walk that same order, so the two sides have to change
 * together. Texts take their look from FPolice at the moment they are created.
 */
#include "paper/drawings/tomr_ggrillechiffres.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tpageavecpb.h"

#include <memory>

void TOMR_GGrilleChiffres::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    // The parent is kept across the base Init and put back, because ConstruitFils reads its
    // settings through it. Without a parent this method builds no children.
    TCustomOMR* pere = Pere;
    TOMR_GAFils::Init(Page, Chaines);
    Pere = pere;
    if (Pere != nullptr)
        ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
}

void TOMR_GGrilleChiffres::MajValeurDefaut(const QString& NewValue)
{
    // The marks come from what MarqueDefaut reads, not from NewValue: the date grid reads
    // DateDefaut of its parent question, which has to be up to date before this call.
    TOMR_GAFils::MajValeurDefaut(NewValue);
    MarqueDefaut();
}

void TOMR_GGrilleChiffres::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                        const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
}

QList<TOMR_GRectAUR*> TOMR_GGrilleChiffres::Cases() const
{
    // Boxes come out in child order without the texts, so an index here differs from one in FFils:
    // in the column style of a date, box 0 is child 3.
    QList<TOMR_GRectAUR*> l;
    for (TCustomOMR* f : FFils)
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f))
            l.append(b);
    return l;
}

TOMR_GTexte* TOMR_GGrilleChiffres::Libelle(const QString& Texte)
{
    return CreeTexteGrille(FParent, Texte, FPolice.Name(), QString::number(FPolice.Size()),
                           QString::number(FPolice.Style().toInt()),
                           QString::number(qint32(FPolice.Color())));
}

TOMR_GTexte* TOMR_GGrilleChiffres::LegendeCase(const TOMR_GRectAUR* Boite, const QString& Texte,
                                               bool DansLaCase)
{
    return CreeLegendeCase(FParent, Boite, Texte, FPolice.Name(), QStringLiteral("6"),
                           QString::number(FPolice.Style().toInt()), QString::number(qint32(FPolice.Color())),
                           DansLaCase);
}

void TOMR_GGrilleChiffres::AjoutePeigne(qint32 NbCara)
{
    TCustomOMR* p = CreePeigneGrille(FParent, NbCara);
    if (p == nullptr)
        return;
    // The comb must be a child before MarqueDefaut runs, since the date grid looks for it as the
    // first child.
    AddFils(p);
    p->SetGauche(PremiereColonnePage(FParent));
    p->SetHaut(PremiereLignePage(FParent));
    MarqueDefaut();
}

void TOMR_GGrilleChiffres::ConstruitColonnes(const QStringList& Noms, const QList<qint32>& ColonnesParGroupe,
                                             const QList<qint32>& Tailles, bool EcartGroupes,
                                             qint32 LibelleChiffres)
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    const qint32 l = PremiereColonnePage(page);
    const qint32 t = PremiereLignePage(page);
    QList<TOMR_GTexte*> libelles;
    for (const QString& nom : Noms)
        libelles.append(Libelle(nom));
    // The order of adding fixes the child indices used elsewhere. For a date, the labels are
    // children 0 to 2, the 66 boxes 3 to 68 and the ten digits 69 to 78.
    for (TOMR_GTexte* lib : std::as_const(libelles))
        AddFils(lib);
    QList<TOMR_GRectAUR*> cases;
    for (const qint32 n : Tailles)
        for (qint32 k = 0; k < n; ++k) {
            cases.append(CreeOMR<TOMR_GRectAUR>(page, {QString()}).release());
            AddFils(cases.last());
        }
    QList<TOMR_GTexte*> chiffres;
    qint32 g = 0;
    for (qint32 j = 0; j < 10; ++j) {
        TOMR_GTexte* c = Libelle(QString::number(j));
        c->SetAlignH(TOMRAlignH::taCenter);
        AddFils(c);
        chiffres.append(c);
        g = qMax(g, c->Width());
    }
    // The digit column takes whole reader columns.
    qint32 m = ArrondiPair(double(g) / incX) * incX;
    // Rounding may fall short of the widest digit. With columns of 500 and a digit 600 wide, 1.2
    // rounds to 1 and gives 500, so one more column makes 1000.
    if (m < g)
        m += incX;
    qint32 x = l + m;
    qint32 colonne = 0, k = 0;
    for (qsizetype groupe = 0; groupe < libelles.size(); ++groupe) {
        TOMR_GTexte* lib = libelles.at(groupe);
        lib->SetGauche(x);
        lib->SetHaut(t);
        const qint32 premiere = k;
        for (qint32 c = 0; c < ColonnesParGroupe.at(groupe); ++c, ++colonne) {
            for (qint32 d = 0; d < Tailles.at(colonne); ++d, ++k) {
                cases.at(k)->SetGauche(x);
                cases.at(k)->SetHaut(lib->Bas() + d * incY);
            }
            x += incX;
        }
        // The label is stretched over its boxes, rounded up to whole columns: a span of 3200 with
        // columns of 500 gives 3500. A group without boxes keeps its label's own width.
        if (k > premiere) {
            const qint32 gauche = cases.at(premiere)->Gauche();
            const qint32 etendue = cases.at(k - 1)->Droite() - gauche;
            lib->SetGauche(gauche);
            lib->SetWidth(((etendue + incX - 1) / incX) * incX);
        }
        lib->SetAlignH(TOMRAlignH::taCenter);
        if (EcartGroupes)
            x = lib->Droite() + incX;
    }
    for (qint32 j = 0; j < 10; ++j) {
        chiffres.at(j)->SetGauche(l);
        chiffres.at(j)->SetHaut(libelles.at(LibelleChiffres)->Bas() + j * incY);
    }
}

qint32 TOMR_GGrilleChiffres::PasRangees(bool DansLaCase)
{
    TCustomPage* page = FParent;
    const qint32 incY = qMax(1, IncYPage(page));
    if (page == nullptr || DansLaCase || page->LoadingFromOMR1())
        return incY;
    // A sample box and legend are made just to be measured; they never become children and are
    // deleted on return.
    std::unique_ptr<TOMR_GRectAUR> b(CreeCaseGrille(page, 0, 0));
    if (b->FormeCoche() != TFormeCoches::fcImage)
        return incY;
    std::unique_ptr<TOMR_GTexte> t(LegendeCase(b.get(), QStringLiteral("0"), false));
    const qint32 basCase = qMax(0, (incY - page->HeightRectAUR()) / 2) + b->Height();
    const qint32 hautLegende = page->FDetourageAUR - t->Height();
    // Both heights count from the top of a row, and the legend's is negative when it rises above
    // it. With rows of 400, a box bottom at 550 and a legend top at -150, 750 is needed and the
    // step becomes 800.
    const qint32 besoin = basCase - hautLegende + 50;
    return qMax(incY, (besoin + incY - 1) / incY * incY);
}

void TOMR_GGrilleChiffres::AjouteRangees(const QList<qint32>& Tailles, qint32 x0, qint32 y0, bool DansLaCase,
                                         qint32 Pas)
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    for (qsizetype r = 0; r < Tailles.size(); ++r)
        for (qint32 d = 0; d < Tailles.at(r); ++d) {
            TOMR_GRectAUR* b = CreeCaseGrille(page, x0 + d * incX, y0 + qint32(r) * Pas);
            AddFils(b);
            // Box and legend alternate in FFils, which is why MarqueColonne needs a step of 2 for
            // this style.
            AddFils(LegendeCase(b, QString::number(d), DansLaCase));
        }
}

qint32 TOMR_GGrilleChiffres::MarqueColonne(qint32 Premier, qint32 Pas, qint32 Taille, QChar Chiffre)
{
    qint32 i = Premier;
    // Each box reached is written, so an earlier mark is cleared. From child 3 with step 1, four
    // boxes and the character 2, child 5 is filled and 7 is returned; the character 7 would fill
    // none.
    for (qint32 k = 0; k < Taille && i < FFils.size(); ++k, i += Pas)
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(FFils.at(i)))
            b->Plein = !Chiffre.isNull() && Chiffre.isDigit() && Chiffre.digitValue() == k;
    return i;
}

void TOMR_GGrilleChiffres::AjouteRepColonnes(TListRepDecodeScan& ListeRep, qint32 Premier,
                                             const QList<qint32>& Tailles) const
{
    // The children from Premier on must be boxes with no legends between them, as nothing here
    // skips a text.
    qint32 i = Premier;
    for (qsizetype colonne = 0; colonne < Tailles.size(); ++colonne)
        for (qint32 k = 0; k < Tailles.at(colonne) && i < FFils.size(); ++k, ++i) {
            QString code(Tailles.size(), QLatin1Char('?'));
            code[colonne] = QChar(u'0' + k);
            ListeRep.Add(code, FFils.at(i)->VraiPlace());
        }
}

void TOMR_GGrilleChiffres::TraduitLibelle(TCustomOMR* Fils, const QString& Nom) const
{
    const auto* pb = dynamic_cast<const TPageAvecPb*>(FParent);
    // Nom is the untranslated word, not the text now shown, so repeated calls do not translate a
    // translation. A child that is null or no text is left alone.
    if (auto* t = dynamic_cast<TOMR_GTexte*>(Fils))
        t->SetTexte(pb != nullptr ? pb->TraduitLegende(Nom) : Nom);
}

void TOMR_GGrilleChiffres::TraitEntre(TMarlCanvas& Cv, const TCustomOMR* Avant, const TCustomOMR* Apres,
                                      qint32 y1, qint32 y2, qint32 PPP, qint32 PlusX, qint32 PlusY) const
{
    const qint32 x = (Apres->Gauche() - Avant->Droite()) / 2 + Avant->Droite() - 50;
    LigneGrille(Cv, FParent, FParent != nullptr && FParent->rotation != 0, x, y1, x, y2, PPP, PlusX, PlusY);
}
