// Which touch control shows which question, and what it is made of.
#include "entry/touch/tctrlsquestion.h"

#include "entry/touch/tcoche.h"
#include "entry/touch/tctrlsquestiondate.h"
#include "entry/touch/tctrlsquestionheure.h"
#include "entry/touch/tctrlsquestionlabel.h"
#include "entry/touch/tctrlsquestionquali.h"
#include "entry/touch/tctrlsquestionquanti.h"
#include "entry/touch/tctrlsquestiontexte.h"
#include "entry/touch/tctrlsquestiontransition.h"
#include "entry/touch/tobjpcg.h"
#include "paper/drawings/tpropappliomrquali.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tpropobj.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtransition.h"

namespace {

// The paper-form layout of a closed question's answers (labels left or
// right of the boxes, rows or columns first), from the element's "OMR"
// property set; an element without one keeps labels left, rows first.
void LitDispositionReponses(TObjetDV* E, qint32& disposition, bool& sensGaucheDroite)
{
    disposition = 1;
    sensGaucheDroite = true;
    // Looked up, never made: entering answers must not give the element a
    // paper-form set it did not have.
    const TPropObj& jeux = E->Propriete();
    const int i = jeux.IndexOfClassNameIs<TPropAppliOMRQuali>();
    if (i < 0)
        return;
    const auto* omr = static_cast<const TPropAppliOMRQuali*>(jeux.GetItem(i));
    disposition = omr->DispositionReponses();
    sensGaucheDroite = omr->SensColGaucheDroite();
}

// A label's picture when its answer shows one (display code 8) that can be
// found; empty otherwise.
QString ImageReponse(const TContexteCtrls& c, TObjetDV* E, qint32 i)
{
    auto* quali = dynamic_cast<TDVQuali*>(E);
    if (!quali || i >= quali->Count())
        return {};
    auto* reponse = dynamic_cast<TDVReponse*>(quali->Fils(i));
    if (!reponse || reponse->VultarMultimedia().AffichageImage != 8 || !c.ChercheImage)
        return {};
    QString image = reponse->VultarMultimedia().CheminImage();
    return !image.isEmpty() && c.ChercheImage(image) ? image : QString();
}

// The text keypad, row by row: what French names and addresses need
// ("Besançon", "Pont-l'Évêque", "Jean Dupont"), the letters in upper case
// until the shift key ("\x03") turns them to lower case; "\x02" is the space
// and "\x01" the delete key.
void ToucheTexte(QString& touches, QString& passage)
{
    const QString lignes[] = {
        QStringLiteral("1234567890"),   QStringLiteral("ABCDEFGHIJ"), QStringLiteral("KLMNOPQRST"),
        QStringLiteral("UVWXYZ'-.@"),   QStringLiteral("ÀÂÆÇÉÈÊËÎÏ"), QStringLiteral("ÔŒÙÛÜŸ_"),
        QStringLiteral("\x03\x02\x01"),
    };
    for (const QString& ligne : lignes) {
        touches += ligne;
        passage += QLatin1Char(passage.isEmpty() ? '0' : '1') + QString(ligne.size() - 1, QLatin1Char('0'));
    }
}

} // namespace

std::unique_ptr<TCtrlsQuestion> TCtrlsQuestion::CreeCtrlsQuestion(const TContexteCtrls& c, TObjetDV* E,
                                                                  TVultarQuestion* q, qint32 etatTableau,
                                                                  qint32 Question)
{
    if (!q || !E)
        return nullptr;
    // A question the document keeps whole shows as the element of its kept
    // definition: its answers' pictures, its layout, its screen's picture
    // are read there, as for the same question converted before any data.
    if (auto* document = dynamic_cast<TLDVNode*>(E->DocumentDV())) {
        E = document->ElementMontre(E);
        if (!E)
            return nullptr;
    }
    auto* quali = dynamic_cast<TvultarQuali*>(q);
    std::unique_ptr<TCtrlsQuestion> ctrl;
    QString touches, passage;
    if (quali && etatTableau == 1)
        ctrl.reset(new TCtrlsQuestionLabel);
    else if (quali && q->NbReponses() > 0)
        ctrl.reset(new TCtrlsQuestionQuali);
    else if (quali)
        ctrl.reset(new TCtrlsQuestionTransition);
    else if (dynamic_cast<TvultarQuanti*>(q)) {
        ctrl.reset(new TCtrlsQuestionQuanti);
        touches = QStringLiteral("123456789-0,\x01");
        passage = QStringLiteral("00010010010000");
    } else if (dynamic_cast<TvultarTexte*>(q)) {
        ctrl.reset(new TCtrlsQuestionTexte);
        ToucheTexte(touches, passage);
    } else if (dynamic_cast<TvultarDate*>(q)) {
        ctrl.reset(new TCtrlsQuestionDate);
        touches = QStringLiteral("123456789/0\x01");
        passage = QStringLiteral("00010010010000");
    } else if (dynamic_cast<TvultarHeure*>(q)) {
        ctrl.reset(new TCtrlsQuestionHeure);
        touches = QStringLiteral("123456789:0\x01");
        passage = QStringLiteral("00010010010000");
    } else {
        return nullptr;
    }

    TCtrlsQuestion& t = *ctrl;
    t.question = Question;
    t.ODV = E;
    t.Tvq = q;
    t.isTableau = etatTableau > 0;
    if (c.LePCG) {
        t.FontRep = c.LePCG->TaPoliceRep;
        t.FontQuest = etatTableau > 1 && quali ? c.LePCG->TaPoliceRep : c.LePCG->TaPoliceQuest;
    }
    t.alignment = Qt::AlignRight;
    if (!dynamic_cast<TCtrlsQuestionLabel*>(&t)) {
        t.OnClickCocheParent = c.ClicCoche;
        t.OnMouseDownCocheParent = c.MouseDownCoche;
        t.OnMouseUpCocheParent = c.MouseUpCoche;
    }
    t.Create(c);
    if (quali)
        LitDispositionReponses(E, t.DispositionReponses, t.SensColGaucheDroite);

    const TStringList& libelles = q->Getreponses();
    if (dynamic_cast<TCtrlsQuestionLabel*>(&t)) {
        for (int i = 0; i < libelles.Count(); ++i) {
            const QString image = ImageReponse(c, E, i);
            if (!image.isEmpty())
                t.addReponseImage(image);
            else
                t.addReponse(libelles[i]);
        }
    } else if (dynamic_cast<TCtrlsQuestionQuali*>(&t)) {
        for (int i = 0; i < libelles.Count(); ++i) {
            if (etatTableau == 0) {
                const QString image = ImageReponse(c, E, i);
                if (!image.isEmpty())
                    t.addReponseImage(image);
                else
                    t.addReponse(libelles[i]);
            }
            t.addCoche(1, 1, i + 1);
            TCoche* box = t.LiCoche.back();
            box->StrImageChecked = t.ImgCoche;
            box->StrImageUnChecked = t.ImgDeCoche;
            box->SetChecked(true);
            box->SetChecked(false);
        }
    } else if (auto* transition = dynamic_cast<TCtrlsQuestionTransition*>(&t)) {
        if (auto* element = dynamic_cast<TDVTransition*>(E)) {
            QString image = element->FichierImage();
            if (!image.isEmpty() && c.ChercheImage && c.ChercheImage(image))
                transition->AjouteImage(image);
        }
    } else {
        t.AjouteTouches(touches, passage);
    }
    return ctrl;
}
