#include "paper/drawings/tomr_ggroupeheure.h"

#include "paper/drawings/grillesdessin.h"
#include "paper/drawings/importomr1.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_gheure.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tpageavecpb.h"

namespace {

const TOMR_GHeure* HeureParente(const TCustomOMR* Pere)
{
    return dynamic_cast<const TOMR_GHeure*>(Pere);
}

} // namespace

QString TOMR_GGroupeHeure::HeureDebut() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureDebut : QStringLiteral("000000");
}

QString TOMR_GGroupeHeure::HeureFin() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureFin : QStringLiteral("235959");
}

QString TOMR_GGroupeHeure::HeureDefaut() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->HeureDefaut : QString();
}

TQuestHeureStyle TOMR_GGroupeHeure::Style() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->Style() : TQuestHeureStyle::qhsVertical;
}

bool TOMR_GGroupeHeure::DessinerTrait() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr ? h->DessinerTrait() : true;
}

bool TOMR_GGroupeHeure::LegendInRectAUR() const
{
    const TOMR_GHeure* h = HeureParente(Pere);
    return h != nullptr && h->LegendInRectAUR;
}

QList<qint32> TOMR_GGroupeHeure::NbCases() const
{
    // The reader lines count the boxes by the same rule.
    return NbCasesHeure(HeureDebut(), HeureFin());
}

QList<TOMR_GRectAUR*> TOMR_GGroupeHeure::Cases() const
{
    QList<TOMR_GRectAUR*> l;
    for (TCustomOMR* f : FFils)
        if (auto* b = dynamic_cast<TOMR_GRectAUR*>(f))
            l.append(b);
    return l;
}

void TOMR_GGroupeHeure::Init(TCustomPage* Page, const QStringList& Chaines)
{
    FInitFinie = false;
    SauvPosFlottantsInit();
    TCustomOMR* pere = Pere;
    TOMR_GAFils::Init(Page, Chaines);
    Pere = pere;
    if (Pere != nullptr)
        ConstruitFils();
    CalculRect();
    RestorePosFlottantsInit();
    FInitFinie = true;
}

void TOMR_GGroupeHeure::RafraichitPolice()
{
    if (const TOMR_GHeure* h = HeureParente(Pere)) {
        FPolice.SetName(h->RPol1);
        FPolice.SetSize(h->RPol2.toInt());
        FPolice.SetStyle(TFontStyles::fromInt(h->RPol3.toInt()));
        FPolice.SetColor(TColor(h->RPol4.toInt()));
    } else {
        FPolice = TFont(QStringLiteral("Arial"), 8);
    }
}

TOMR_GTexte* TOMR_GGroupeHeure::Libelle(const QString& Texte)
{
    return CreeTexteGrille(FParent, Texte, FPolice.Name(), QString::number(FPolice.Size()),
                           QString::number(FPolice.Style().toInt()),
                           QString::number(qint32(FPolice.Color())));
}

void TOMR_GGroupeHeure::ConstruitFils()
{
    RafraichitPolice();
    switch (Style()) {
    case TQuestHeureStyle::qhsVertical:
        // Old layout files carry the vertical grid's children themselves.
        if (FParent == nullptr || !FParent->LoadingFromOMR1())
            ConstruitVertical();
        break;
    case TQuestHeureStyle::qhsHorizontal:
        ConstruitHorizontal();
        break;
    case TQuestHeureStyle::qhsPeigne:
        if (TCustomOMR* p = CreePeigneGrille(FParent, 5)) {
            AddFils(p);
            p->SetGauche(PremiereColonnePage(FParent));
            p->SetHaut(PremiereLignePage(FParent));
            MarqueDefaut();
        }
        break;
    default:
        break;
    }
}

void TOMR_GGroupeHeure::ConstruitVertical()
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    const qint32 l = PremiereColonnePage(page);
    const qint32 t = PremiereLignePage(page);
    TOMR_GTexte* libelles[2] = {Libelle(QStringLiteral("Heure")), Libelle(QStringLiteral("Minute"))};
    AddFils(libelles[0]);
    AddFils(libelles[1]);
    const QList<qint32> tailles = NbCases();
    QList<TOMR_GRectAUR*> cases;
    for (const qint32 n : tailles)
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
    qint32 m = ArrondiPair(double(g) / incX) * incX;
    if (m < g)
        m += incX;
    qint32 x = l + m;
    qint32 colonne = 0, k = 0;
    for (TOMR_GTexte* lib : libelles) {
        lib->SetGauche(x);
        lib->SetHaut(t);
        const qint32 premiere = k;
        for (qint32 c = 0; c < 2; ++c, ++colonne) {
            for (qint32 d = 0; d < tailles.at(colonne); ++d, ++k) {
                cases.at(k)->SetGauche(x);
                cases.at(k)->SetHaut(lib->Bas() + d * incY);
            }
            x += incX;
        }
        if (k > premiere) {
            const qint32 gauche = cases.at(premiere)->Gauche();
            const qint32 etendue = cases.at(k - 1)->Droite() - gauche;
            lib->SetGauche(gauche);
            lib->SetWidth(((etendue + incX - 1) / incX) * incX);
        }
        lib->SetAlignH(TOMRAlignH::taCenter);
    }
    for (qint32 j = 0; j < 10; ++j) {
        chiffres.at(j)->SetGauche(l);
        chiffres.at(j)->SetHaut(libelles[1]->Bas() + j * incY);
    }
    MarqueDefaut();
}

void TOMR_GGroupeHeure::ConstruitHorizontal()
{
    TCustomPage* page = FParent;
    const qint32 incX = IncXPage(page);
    const qint32 incY = IncYPage(page);
    const qint32 l = PremiereColonnePage(page);
    const qint32 t = PremiereLignePage(page);
    const QString noms[2] = {QStringLiteral("Heure"), QStringLiteral("Minute")};
    const bool ancien = page != nullptr && page->LoadingFromOMR1();
    for (qint32 i = 0; i < 2; ++i) {
        TOMR_GTexte* lib = Libelle(noms[i]);
        AddFils(lib);
        if (ancien)
            lib->SetWidth(2 * incX);
        lib->SetHeight(2 * incY);
        lib->SetAlignV(TAlignV::taMiddle);
        lib->SetGauche(l);
        lib->SetHaut(t + 2 * i * incY);
    }
    const qint32 x0 = l + 2 * incX;
    const QList<qint32> tailles = NbCases();
    for (qsizetype r = 0; r < tailles.size(); ++r)
        for (qint32 d = 0; d < tailles.at(r); ++d) {
            TOMR_GRectAUR* b = CreeCaseGrille(page, x0 + d * incX, t + qint32(r) * incY);
            AddFils(b);
            AddFils(CreeLegendeCase(page, b, QString::number(d), FPolice.Name(), QStringLiteral("6"),
                                    QString::number(FPolice.Style().toInt()),
                                    QString::number(qint32(FPolice.Color())), LegendInRectAUR() && !ancien));
        }
    MarqueDefaut();
}

void TOMR_GGroupeHeure::MarqueDefaut()
{
    const QString d = HeureDefaut();
    if (Style() == TQuestHeureStyle::qhsPeigne) {
        // Old layouts only ever wrote a legend, never cleared one.
        const bool ancien = FParent != nullptr && FParent->LoadingFromOMR1();
        if (!FFils.isEmpty() && (d.size() == 6 || !ancien))
            MetLegendePeigne(FFils.first(),
                             d.size() == 6 ? d.left(2) + QLatin1Char('h') + d.mid(2, 2) : QString());
        return;
    }
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    const qint32 pas = Style() == TQuestHeureStyle::qhsHorizontal ? 2 : 1;
    const QList<qint32> tailles = NbCases();
    qint32 i = 2;
    for (qsizetype groupe = 0; groupe < tailles.size(); ++groupe) {
        const QChar c = d.size() == 6 ? d.at(groupe) : QChar();
        for (qint32 k = 0; k < tailles.at(groupe) && i < FFils.size(); ++k, i += pas)
            if (auto* b = dynamic_cast<TOMR_GRectAUR*>(FFils.at(i)))
                b->Plein = !c.isNull() && c.isDigit() && c.digitValue() == k;
    }
}

void TOMR_GGroupeHeure::MajValeurDefaut(const QString& NewValue)
{
    TOMR_GAFils::MajValeurDefaut(NewValue);
    MarqueDefaut();
}

void TOMR_GGroupeHeure::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_GAFils::Paint(PPP, Cv, PlusX, PlusY);
    const QList<qint32> tailles = NbCases();
    const qint32 e = 2 + tailles.at(0) + tailles.at(1);
    if (!(FVisible || AfficherInvisiblePage(FParent)) || !DessinerTrait() ||
        Style() != TQuestHeureStyle::qhsVertical || e + 1 >= FFils.size())
        return;
    StyloTraitsGrille(Cv, FParent);
    const qint32 y1 = qMin(FFils.at(1)->Haut(), FFils.at(2)->Haut());
    const TCustomOMR* bas = FilsAvecBasMax(nullptr);
    const qint32 y2 = bas != nullptr ? bas->Bas() : Bas();
    const qint32 ref = FFils.at(e)->Gauche() == FFils.at(e + 1)->Gauche() ? e - 1 : e;
    const qint32 x = (FFils.at(e + 1)->Gauche() - FFils.at(ref)->Droite()) / 2 + FFils.at(ref)->Droite() - 50;
    LigneGrille(Cv, FParent, FParent != nullptr && FParent->rotation != 0, x, y1, x, y2, PPP, PlusX, PlusY);
}

QString TOMR_GGroupeHeure::DonneAUR1()
{
    const bool verso = FParent != nullptr && !FParent->recto;
    switch (Style()) {
    case TQuestHeureStyle::qhsVertical:
        return LignesAURHeureVerticale(PositionsAUR(Cases()), HeureDebut(), HeureFin(), verso);
    case TQuestHeureStyle::qhsHorizontal:
        return LignesAURHeureHorizontale(PositionsAUR(Cases()), HeureDebut(), HeureFin(), verso);
    case TQuestHeureStyle::qhsPeigne:
        return LigneAURPeigne();
    default:
        return QString();
    }
}

void TOMR_GGroupeHeure::DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX,
                                 qint32 PlusY, bool Paysage)
{
    TOMR_GAFils::DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
    if (Style() == TQuestHeureStyle::qhsPeigne) {
        if (!FFils.isEmpty())
            FFils.first()->DonneSCA(tslSCA, GaucheRepere, HautRepere, PlusX, PlusY, Paysage);
        return;
    }
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    for (const TOMR_GRectAUR* b : Cases())
        tslSCA.append(PointSCACase(*this, *b, GaucheRepere, HautRepere, PlusX, PlusY, Paysage));
    tslSCA.append(QStringLiteral("@END"));
}

void TOMR_GGroupeHeure::GetListeRep(TListRepDecodeScan& ListeRep)
{
    TOMR_GAFils::GetListeRep(ListeRep);
    if (Style() != TQuestHeureStyle::qhsVertical)
        return;
    const QList<qint32> tailles = NbCases();
    qint32 i = 2;
    for (qsizetype groupe = 0; groupe < tailles.size(); ++groupe)
        for (qint32 k = 0; k < tailles.at(groupe) && i < FFils.size(); ++k, ++i) {
            QString code(4, QLatin1Char('?'));
            code[groupe] = QChar(u'0' + k);
            ListeRep.Add(code, FFils.at(i)->VraiPlace());
        }
}

void TOMR_GGroupeHeure::Traduire(const QStringList& tsl)
{
    TOMR_GAFils::Traduire(tsl);
    if (Style() != TQuestHeureStyle::qhsVertical && Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    const auto* pb = dynamic_cast<const TPageAvecPb*>(FParent);
    const QString noms[2] = {QStringLiteral("Heure"), QStringLiteral("Minute")};
    for (qint32 i = 0; i < 2 && i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i)))
            t->SetTexte(pb != nullptr ? pb->TraduitLegende(noms[i]) : noms[i]);
}

void TOMR_GGroupeHeure::SetDecalRub(qint32 Value)
{
    TOMR_GAFils::SetDecalRub(Value);
    for (qsizetype i = 1; i < FFils.size(); ++i)
        if (dynamic_cast<TOMR_GTexte*>(FFils.at(i)) != nullptr)
            FFils.at(i)->SetDecalage(Value);
}

bool TOMR_GGroupeHeure::Resize(qint32 NewWidth, qint32 NewHeight, void* Data)
{
    return RedimGrillePeigne(*this, Style() == TQuestHeureStyle::qhsPeigne && FilsCount() > 0, NewWidth,
                             NewHeight, true, Data);
}

void TOMR_GGroupeHeure::LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                                     const QStringList& LesPolicesOMR1)
{
    TOMR_GAFils::LoadFromOMR1(num, FichOMR1, version, LesPolicesOMR1);
    LoadLeOMR1(LigneOMR1(FichOMR1, num, version, QStringLiteral("O1"), QStringLiteral("Obj1")),
               LesPolicesOMR1);
    if (Style() != TQuestHeureStyle::qhsHorizontal)
        return;
    for (qsizetype i = 0; i < FFils.size(); ++i)
        if (auto* t = dynamic_cast<TOMR_GTexte*>(FFils.at(i))) {
            if (i < 2)
                t->SetAlignV(TAlignV::taMiddle);
            else
                LegendeOMR1(*t);
        }
}
