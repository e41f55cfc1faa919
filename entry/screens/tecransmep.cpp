/*
 * Builds a page of freely placed controls on a host widget from a layout read as ini text, and
 * stores what is entered in them into the questionnaire. AfficherSMEP first has the previous page
 * stored and taken off, then creates the components one by one through TraiterComposant. A control
 * is tied to its question by a tag property and by its object name, and the event filter turns
 * focus, double clicks and Enter into calls to the handlers. Storing reads the controls back and
 * stops at the first answer that is refused or missing. Controls taken off are kept for a while
 * before they are destroyed.
 */
#include "tecransmep.h"

#include "entry/options/fichiersassocies.h"
#include "entry/options/tsaisiemepvultar.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/tfrm_saisie_date.h"
#include "entry/screens/tmonimageframe.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tcolor.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Dynamic properties set on the controls. The tag is the question number, or -1 for lines, shapes,
// texts and images; a widget without the property reads as 0. The second one keeps a text the user
// confirmed although it is out of limits.
const char* const kSmepTag = "SMEPTag";
const char* const kSmepHorsLimite = "SMEPHorsLimite";

qint32 SmepTag(const QObject* o)
{
    return o->property(kSmepTag).toInt();
}

// The question number before " - " in a component's question reference.
qint32 SmepQuestionRef(const QString& texte)
{
    // "12 - Age" gives 12. An empty text, or one that does not begin with a number, gives 0.
    QString avant = texte.section(QStringLiteral(" - "), 0, 0);
    avant.remove(QLatin1Char(' '));
    bool ok = false;
    const qint32 n = avant.toInt(&ok);
    return ok ? n : 0;
}

// Question number of a control's name: after the "k" of a check box, after
// the two-letter prefix otherwise; 0 when there is none.
qint32 SmepQuestionDuNom(const QString& nom)
{
    // "Ck3k12" and "Ed12" both give 12.
    const QString suite =
        nom.startsWith(QStringLiteral("Ck")) ? nom.section(QLatin1Char('k'), -1) : nom.mid(2);
    bool ok = false;
    const qint32 n = suite.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString TEcranSMEP::FichierImage(const QString& Chemin) const
{
    // Resolved as the study's other files are: a stored Windows path names
    // its file beside the questionnaire or the program.
    return ChercheFichierAssocie(Chemin, FParam.GetNomFichier());
}

TMonPaintBox::TMonPaintBox(QWidget* parent) : QWidget(parent) {}

void TMonPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ToQColor(Couleur), qMax(1, Epaisseur)));
    // Not-xor drawing: the line shows over whatever lies beneath.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const int droite = width() - 1;
    const int bas = height() - 1;
    // Pa selects the diagonal: from the top left corner when true, from the top right one when
    // false.
    if (Pa)
        p.drawLine(0, 0, droite, bas);
    else
        p.drawLine(droite, 0, 0, bas);
}

TMonForme::TMonForme(QWidget* parent) : QWidget(parent) {}

void TMonForme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A pen of width 0 would still draw a thin line in Qt, so no outline has to be asked for as
    // NoPen.
    if (Epaisseur > 0)
        p.setPen(QPen(ToQColor(Couleur), Epaisseur));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(Fond));
    // One pixel less each way, since the outline falls just outside the right and bottom of the
    // rectangle and would be cut off by the widget's edge.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (Forme == 2)
        p.drawEllipse(r);
    else if (Forme == 3)
        p.drawRoundedRect(r, 8, 8);
    else
        p.drawRect(r);
}

TEcranSMEP::TEcranSMEP(QWidget& Hote, TvultarParam& Param) : FHote(Hote), FParam(Param) {}

TEcranSMEP::~TEcranSMEP()
{
    // Retired controls have no parent any more, so nothing else would delete them. QPointer
    // becomes null if one has already gone, and deleting null does nothing. Controls still on the
    // host belong to the host.
    for (auto* liste : {&SMEPVeryOldObj, &SMEPobjOld})
        for (QPointer<QWidget>& w : *liste)
            delete w.data();
}

QWidget* TEcranSMEP::Composant(const QString& Nom) const
{
    // The search stays at the first level, which is where TraiterComposant puts the controls it
    // creates.
    return FHote.findChild<QWidget*>(Nom, Qt::FindDirectChildrenOnly);
}

bool TEcranSMEP::EstObligatoire(qint32 q) const
{
    // An unknown question, such as number 0, or one without settings counts as not mandatory.
    TVultarQuestion* question = FParam.GetQuestion(q);
    const TStxQuestionP* reglages = question ? question->VoirQuestion() : nullptr;
    return reglages != nullptr && reglages->Obligatoire;
}

void TEcranSMEP::AfficherSMEP(const TSaisieMEPVultar& Mep, qint32 i)
{
    // Comes before anything is created: the page on screen must hand over its answers and leave
    // the host, because controls are looked up by name and two pages may use the same names.
    SauverEtLibererSMEP();
    TMemoryStream flux;
    const_cast<TSaisieMEPVultar&>(Mep).SaveToStream(flux);
    // The record's version and length come first; the ini text follows.
    // Read where it is: a file in the shared temporary folder could fail
    // to be written (a full disk) and leave the screen empty without a word.
    {
        const TIniFile ini(TIniFile::TTexte{flux.Data().mid(8)});
        FHote.hide();
        const QString section = QStringLiteral("PAGE") + QString::number(i);
        // A page missing from the layout gives -1, so the loop creates nothing.
        const qint32 nb = ini.ReadInteger(section, QStringLiteral("NBCOMPOSANTS"), -1);
        // Goes from the last component to the first. Qt puts a new child above its siblings, so
        // component 0 ends on top and a background with a high number stays beneath.
        for (qint32 n = nb - 1; n >= 0; --n) {
            const qint32 genre = ini.ReadInteger(section, QString::number(n) + QStringLiteral("OBJ"), -1);
            if (genre >= 0)
                TraiterComposant(ini, i, n, genre);
        }
        FHote.show();
    }
    // Children come in the order of their creation, so the focus goes to the edit, check box or
    // combo box with the highest component number. The event filter is already installed and shows
    // the question's information.
    for (QWidget* w : FHote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w)) {
            w->setFocus();
            break;
        }
}

// Creates component `j` of page `i`, of kind `k`. Its keys begin with its number: component 3 of
// page 1 reads "3X" and "3Y" in section PAGE1. Kinds 1, 2, 3, 6 and 7 are decoration; 4, 15, 16,
// 19 and 23 take answers. Other kinds create nothing.
void TEcranSMEP::TraiterComposant(const TIniFile& Ini, qint32 i, qint32 j, qint32 k)
{
    const QString section = QStringLiteral("PAGE") + QString::number(i);
    const QString n = QString::number(j);
    const auto entier = [&](const char* cle, qint32 defaut) {
        return Ini.ReadInteger(section, n + QString::fromLatin1(cle), defaut);
    };
    const auto texte = [&](const char* cle) {
        return Ini.ReadString(section, n + QString::fromLatin1(cle), {});
    };
    const QRect bornes(entier("X", 10), entier("Y", 10), entier("L", 70), entier("H", 21));
    const qint32 q = SmepQuestionRef(texte("QUEST"));
    TVultarQuestion* question = q > 0 ? FParam.GetQuestion(q) : nullptr;
    QStringList libelles;
    if (question != nullptr)
        for (qint32 r = 0; r < question->Getreponses().Count(); ++r)
            libelles << question->Getreponses().Strings(r);
    // An empty choice heads the lists unless the question is mandatory and has answers to offer.
    // Picking it is how an answer is withdrawn, since storing turns an empty choice into SetNSP.
    const bool blanc = !(EstObligatoire(q) && !libelles.isEmpty());

    QWidget* w = nullptr;
    switch (k) {
    case 1: {
        auto* b = new TMonPaintBox(&FHote);
        b->Pa = Ini.ReadBool(section, n + QStringLiteral("LA"), true);
        b->Epaisseur = entier("E", 1);
        b->Couleur = entier("COLOR", 0);
        b->setProperty(kSmepTag, -1);
        w = b;
        break;
    }
    case 2: {
        auto* f = new TMonForme(&FHote);
        f->Fond = entier("FOND", 0xFFFFFF);
        f->Couleur = entier("COLOR", 0);
        f->Epaisseur = entier("E", 0);
        f->Forme = entier("FORME", 1);
        f->setProperty(kSmepTag, -1);
        w = f;
        break;
    }
    case 3: {
        auto* l = new QLabel(texte("Texte"), &FHote);
        l->setWordWrap(true);
        const qint32 centre = entier("CENTREH", 1);
        l->setAlignment(centre == 1 ? Qt::AlignLeft : centre == 2 ? Qt::AlignHCenter : Qt::AlignRight);
        l->setProperty(kSmepTag, -1);
        w = l;
        break;
    }
    case 6:
    case 7: {
        const QString fichier = FichierImage(texte("CHEMIN"));
        auto image = std::make_unique<QPixmap>(fichier);
        // An image that cannot be found or loaded leaves no widget behind.
        if (fichier.isEmpty() || image->isNull())
            return;
        const bool etire = Ini.ReadBool(section, n + QStringLiteral("STRETCH"), true);
        if (k == 6) {
            auto* l = new QLabel(&FHote);
            l->setScaledContents(etire);
            l->setPixmap(*image);
            // Without stretching, the picture keeps its own size and takes just its corner from
            // the layout.
            l->setGeometry(etire ? bornes : QRect(bornes.topLeft(), image->size()));
            w = l;
        } else {
            auto* f = new TMonImageFrame(&FHote);
            // Named after its component: the frame's temporary bitmap file
            // is then its own.
            f->setObjectName(QStringLiteral("Im") + n);
            f->Position = entier("Pos", 1);
            f->Stretch = etire;
            f->Picture = std::move(image);
            f->setGeometry(FHote.rect());
            w = f;
        }
        // Images return here, as the common end would replace their geometry and set the question
        // number in place of -1.
        w->setProperty(kSmepTag, -1);
        w->show();
        return;
    }
    case 4: {
        auto* e = new QLineEdit(&FHote);
        // The number in the name is what ExitEditSMEP and EditSMEPKeyDown read back, so prefix and
        // number must keep this form.
        e->setObjectName(QStringLiteral("Ed") + QString::number(q));
        if (question != nullptr) {
            e->setText(question->Repondu ? question->GetAsString() : QString());
            // With a length of 0 the field keeps Qt's own limit.
            if (auto* t = dynamic_cast<TvultarTexte*>(question); t && t->Champ > 0)
                e->setMaxLength(t->Champ);
        }
        w = e;
        break;
    }
    case 15: {
        auto* c = new QComboBox(&FHote);
        c->setObjectName(QStringLiteral("Cb") + QString::number(q));
        auto* quali = dynamic_cast<TvultarQuali*>(question);
        // A question marked Enrichie also takes a typed answer that is not in the list.
        c->setEditable(quali != nullptr && quali->Enrichie);
        if (blanc)
            c->addItem(QStringLiteral(" "));
        c->addItems(libelles);
        if (question != nullptr && question->Repondu) {
            // An answer that is not among the entries gives -1 and leaves the selection as it is.
            const qint32 index = c->findText(question->GetAsString());
            if (index >= 0)
                c->setCurrentIndex(index);
        }
        w = c;
        break;
    }
    case 16: {
        auto* l = new QListWidget(&FHote);
        l->setObjectName(QStringLiteral("Li") + QString::number(q));
        if (blanc)
            l->addItem(QString());
        l->addItems(libelles);
        if (question != nullptr && question->Repondu) {
            const auto trouves = l->findItems(question->GetAsString(), Qt::MatchExactly);
            if (!trouves.isEmpty())
                l->setCurrentItem(trouves.first());
        }
        w = l;
        break;
    }
    case 19: {
        auto* c = new QCheckBox(texte("Titre"), &FHote);
        // Several boxes may serve one question, so the component number makes the name unique:
        // "Ck3k12" is component 3 for question 12.
        c->setObjectName(QStringLiteral("Ck") + n + QStringLiteral("k") + QString::number(q));
        // A multiple answer is one text joined with "¤". It is split and compared label by label,
        // so a stored "Oui, parfois" does not tick a box named "Oui".
        if (question != nullptr && question->Repondu)
            c->setChecked(question->GetAsString().split(QStringLiteral("¤")).contains(c->text()));
        // The clicked signal comes from the user and not from setChecked, so the box that
        // ClickCkSMEP unticks does not call it again.
        connect(c, &QCheckBox::clicked, this, CommandeGardee(this, [this, c] { ClickCkSMEP(c); }));
        w = c;
        break;
    }
    case 23: {
        auto* g = new QGroupBox(&FHote);
        g->setObjectName(QStringLiteral("Rg") + QString::number(q));
        auto* disposition = new QVBoxLayout(g);
        // A child of the group box, because storing finds it there with findChild to learn which
        // button is checked.
        auto* groupe = new QButtonGroup(g);
        for (const QString& l : libelles) {
            auto* b = new QRadioButton(l, g);
            groupe->addButton(b);
            disposition->addWidget(b);
            if (question != nullptr && question->Repondu && question->GetAsString() == l)
                b->setChecked(true);
        }
        // A mandatory question with no matching answer starts on its first choice, so storing the
        // page finds one.
        if (EstObligatoire(q) && groupe->checkedButton() == nullptr && !groupe->buttons().isEmpty())
            groupe->buttons().first()->setChecked(true);
        w = g;
        // Widened by 5 pixels on each side: a box of 70 by 21 at (10, 10) becomes 80 by 31 at (5,
        // 5). The common geometry below skips this kind for that reason.
        w->setGeometry(bornes.adjusted(-5, -5, 5, 5));
        break;
    }
    default:
        return;
    }
    if (k != 23)
        w->setGeometry(bornes);
    // Kinds above 3 that get here take answers, so they receive their question number and are
    // watched by the event filter.
    if (k > 3) {
        w->setProperty(kSmepTag, q);
        w->installEventFilter(this);
    }
    w->show();
}

// Enforces the largest number of answers when a box is clicked. The clicked box already has its
// new state and is counted with the others: with NbrRep at 2, a third tick brings the count to 3,
// the message shows and that box is unticked. Questions of another type have no limit here.
void TEcranSMEP::ClickCkSMEP(QWidget* Sender)
{
    const qint32 q = SmepQuestionDuNom(Sender->objectName());
    auto* quali = dynamic_cast<TvultarQuali*>(FParam.GetQuestion(q));
    if (quali == nullptr)
        return;
    qint32 coches = 0;
    // Boxes are found by trying component numbers in the name; a number without a box gives null
    // and is passed over.
    for (qint32 n = 0; n <= 256; ++n) {
        auto* c = qobject_cast<QCheckBox*>(
            Composant(QStringLiteral("Ck") + QString::number(n) + QStringLiteral("k") + QString::number(q)));
        if (c != nullptr && c->isChecked() && ++coches > quali->NbrRep) {
            ShowMessageBox(QStringLiteral("Le nombre maximum de réponses est %1").arg(quali->NbrRep),
                           SCaptionSaisie, MB_OK);
            if (auto* clique = qobject_cast<QCheckBox*>(Sender))
                clique->setChecked(false);
            return;
        }
    }
}

// Moves on after Enter. From "Ed4" it tries "Cb5", then "Ed5", then the boxes "Ck0k5", "Ck1k5" and
// so on, and focuses the first control found. If there is none, the callback takes the entry
// further.
void TEcranSMEP::EditSMEPKeyDown(QWidget* Sender)
{
    const qint32 a = SmepQuestionDuNom(Sender->objectName());
    if (a > 0) {
        const QString suivante = QString::number(a + 1);
        QWidget* cible = Composant(QStringLiteral("Cb") + suivante);
        if (cible == nullptr)
            cible = Composant(QStringLiteral("Ed") + suivante);
        for (qint32 n = 0; cible == nullptr && n <= 255; ++n)
            cible = Composant(QStringLiteral("Ck") + QString::number(n) + QStringLiteral("k") + suivante);
        if (cible != nullptr) {
            cible->setFocus();
            return;
        }
    }
    if (OnQuestionSuivante)
        OnQuestionSuivante();
}

bool TEcranSMEP::eventFilter(QObject* objet, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(objet);
    if (w != nullptr && event->type() == QEvent::FocusIn && OnInformation) {
        // The test on the tag keeps decoration and unlinked controls from showing information.
        if (TVultarQuestion* q = FParam.GetQuestion(SmepTag(w)); q && SmepTag(w) > 0)
            OnInformation(q->Information2());
    }
    // Two flags hold the check back. The message boxes of ExitEditSMEP take the focus themselves
    // and would start it again, and while a page is being stored each field is already checked
    // there.
    if (event->type() == QEvent::FocusOut && !FDansSortie && !FEnStockage) {
        // Only a move to another control leaves the edit; the window
        // losing the focus does not.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
        auto* e = qobject_cast<QLineEdit*>(objet);
        if (e != nullptr && SmepTag(e) > 0 && raison != Qt::ActiveWindowFocusReason &&
            raison != Qt::PopupFocusReason)
            GardeCommande([this, e] { ExitEditSMEP(e); });
    }
    // The event is not consumed, so the field still handles the double click after the calendar
    // closes.
    if (event->type() == QEvent::MouseButtonDblClick)
        if (auto* e = qobject_cast<QLineEdit*>(objet); e != nullptr && SmepTag(e) > 0)
            GardeCommande([this, e] { EditSMEPDblClick(e); });
    if (w != nullptr && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            GardeCommande([this, w] { EditSMEPKeyDown(w); });
            // Consumed, so that Enter reaches neither the control nor, through it, the default
            // button of a dialog.
            return true;
        }
    }
    return QObject::eventFilter(objet, event);
}

void TEcranSMEP::EditSMEPDblClick(QLineEdit* Sender)
{
    // Just date questions open the calendar; for the others the cast gives null.
    auto* question = dynamic_cast<TvultarDate*>(FParam.GetQuestion(SmepTag(Sender)));
    if (question == nullptr)
        return;
    const TStxDate* reglages = question->VoirDate();
    // A date typed as free text has no calendar.
    if (reglages != nullptr && reglages->Presentation == 2)
        return;
    Tfrm_Saisie_Date dialogue(FHote.window());
    if (reglages != nullptr && reglages->Presentation == 3)
        dialogue.SetAnneeVisible(false);
    if (reglages != nullptr && reglages->Presentation == 4)
        dialogue.DateAmeric = true;
    // Cancelling leaves the text alone. A chosen date is only put in the field here; it reaches
    // the question when the field is left or the page stored.
    if (dialogue.Execute(Sender->text()))
        Sender->setText(dialogue.LaDate);
}

bool TEcranSMEP::HorsLimiteConfirme(const QLineEdit& Edit)
{
    const QVariant v = Edit.property(kSmepHorsLimite);
    // The confirmation holds for the exact text that was confirmed, so an edited value is asked
    // about again. Without the first test an absent property would read as an empty text and match
    // an empty field.
    return v.isValid() && v.toString() == Edit.text();
}

// Checks and stores a field when the focus leaves it. An accepted text goes straight into the
// question; a refused one brings the focus back, unless it is a value out of limits that the user
// confirms. Names without a number after the prefix, and unknown questions, are ignored.
void TEcranSMEP::ExitEditSMEP(QLineEdit* Sender)
{
    bool ok = false;
    const qint32 q = Sender->objectName().mid(2).toInt(&ok);
    TVultarQuestion* question = ok ? FParam.GetQuestion(q) : nullptr;
    if (question == nullptr)
        return;
    // Raised before the first message box can open, since the box moves the focus and the event
    // filter would come back here.
    FDansSortie = true;
    try {
        QString s = Sender->text();
        // MetReponse takes the text in `s`; after a refusal, `s` is what the message box shows.
        if (question->MetReponse(s)) {
            // An accepted value cancels an earlier confirmation, which would otherwise still hold
            // if the old text came back.
            Sender->setProperty(kSmepHorsLimite, QVariant());
            if (EstObligatoire(q) && (question->GetNSP() || !question->Repondu)) {
                Sender->setFocus();
                ShowMessageBox(
                    QStringLiteral("Vous devez obligatoirement donner une réponse à cette question"),
                    SCaptionSaisie, MB_OK);
                // Given again once the box has closed, because the box had taken the focus.
                Sender->setFocus();
            }
        } else if (const TStxQuanti* n = question->VoirQuanti(); n != nullptr && n->HorsLim) {
            // The question keeps a value out of its limits; once confirmed
            // the screen's store takes it as it is.
            if (ShowMessageBox(QStringLiteral("Attention, Valeur hors limite. Voulez-vous continuer ?"),
                               SCaptionSaisie, MB_YESNO) == IDYES) {
                // Kept as text for HorsLimiteConfirme, which lets the same value through when the
                // page is stored.
                Sender->setProperty(kSmepHorsLimite, Sender->text());
            } else {
                Sender->setProperty(kSmepHorsLimite, QVariant());
                Sender->setFocus();
                // The refused value selected: what is typed next replaces it.
                ChampReponse::SelectionneToutApres(Sender);
            }
        } else {
            ShowMessageBox(s, SCaptionSaisie, MB_OK);
            Sender->setFocus();
            ChampReponse::SelectionneToutApres(Sender);
        }
    } catch (const std::exception&) {
    }
    // Also reached after a std::exception, so later focus changes are checked again.
    FDansSortie = false;
}

// Wraps the storing with the flag that silences the focus-out check: the message boxes and the
// hiding of controls move the focus meanwhile. The flag is lowered on the normal way out and on an
// exception alike; left raised, it would stop the checks for good.
bool TEcranSMEP::SauverEtLibererSMEP()
{
    FEnStockage = true;
    try {
        const bool resultat = SauverEtLibererSMEPEnCours();
        FEnStockage = false;
        return resultat;
    } catch (...) {
        FEnStockage = false;
        throw;
    }
}

// Works in two passes over one list of controls: the first stores the answers, the second takes
// the controls off the host. A refused or missing answer returns false between the two, so the
// page stays on screen with the focus on the control at fault, while questions already treated
// keep their new answers.
bool TEcranSMEP::SauverEtLibererSMEPEnCours()
{
    const QList<QWidget*> composants = FHote.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QList<qint32> casesFaites;
    for (QWidget* w : composants) {
        const qint32 q = SmepTag(w);
        TVultarQuestion* question = q > 0 ? FParam.GetQuestion(q) : nullptr;
        if (question == nullptr)
            continue;
        try {
            bool controle = true;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                QString s = e->text();
                // A refused text passes if the user confirmed exactly that text on leaving the
                // field.
                if (!question->MetReponse(s) && !HorsLimiteConfirme(*e)) {
                    ShowMessageBox(s, SCaptionSaisie, MB_OK);
                    e->setFocus();
                    ChampReponse::SelectionneToutApres(e);
                    return false;
                }
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                // Trimming serves the test alone: the " " entry counts as no answer, while any
                // other text is stored as it stands.
                const QString s = c->currentText().trimmed();
                if (s.isEmpty())
                    question->SetNSP(true);
                else
                    question->SetString(c->currentText());
            } else if (auto* l = qobject_cast<QListWidget*>(w)) {
                QListWidgetItem* choisi = l->currentItem();
                if (choisi == nullptr || choisi->text().isEmpty())
                    question->SetNSP(true);
                else
                    question->SetString(choisi->text());
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                auto* groupe = g->findChild<QButtonGroup*>();
                QAbstractButton* choisi = groupe ? groupe->checkedButton() : nullptr;
                if (choisi == nullptr)
                    question->SetNSP(true);
                else
                    question->SetString(choisi->text());
            } else if (qobject_cast<QCheckBox*>(w)) {
                controle = false;
                const qint32 qc = SmepQuestionDuNom(w->objectName());
                // The first box met stores the answer for the question's whole set of boxes, so
                // the others are skipped.
                if (casesFaites.contains(qc))
                    continue;
                casesFaites << qc;
                QStringList coches;
                for (qint32 n = 0; n <= 249; ++n) {
                    auto* c = qobject_cast<QCheckBox*>(Composant(QStringLiteral("Ck") + QString::number(n) +
                                                                 QStringLiteral("k") + QString::number(qc)));
                    if (c != nullptr && c->isChecked())
                        coches << c->text();
                }
                TVultarQuestion* cible = FParam.GetQuestion(qc);
                if (cible == nullptr)
                    continue;
                if (coches.isEmpty()) {
                    cible->SetNSP(true);
                } else {
                    cible->regroupe = 15;
                    // Two ticked boxes give "Oui¤Non". TraiterComposant splits on the same sign to
                    // tick them again, so both places must change together.
                    cible->SetString(coches.join(QStringLiteral("¤")));
                }
            } else {
                controle = false;
            }
            // Any one of the three states counts as a missing answer for a mandatory question.
            if (controle && EstObligatoire(q) &&
                (question->Nc() || question->GetNSP() || !question->Repondu)) {
                ShowMessageBox(
                    QStringLiteral("Vous devez obligatoirement donner une réponse à cette question"),
                    SCaptionSaisie, MB_OK);
                w->setFocus();
                return false;
            }
        } catch (const std::exception&) {
            // One control that cannot store leaves the others to proceed.
        }
    }
    FHote.hide();
    // Shifts the two generations: the older one is destroyed, the recent one becomes the older,
    // and the page now leaving becomes the recent one. Controls of page 1 are thus destroyed when
    // page 3 is left.
    for (QPointer<QWidget>& w : SMEPVeryOldObj)
        delete w.data();
    SMEPVeryOldObj = std::move(SMEPobjOld);
    // A container that was moved from has no guaranteed content, so it is emptied before it is
    // filled again.
    SMEPobjOld.clear();
    // Controls go away only two screens later: the handler that moved the
    // entry on may still be running inside one of them.
    for (qsizetype i = composants.size() - 1; i >= 0; --i) {
        QWidget* w = composants[i];
        // A widget without a tag was not marked by this class and stays on the host.
        if (SmepTag(w) == 0)
            continue;
        w->hide();
        // Without a parent the control is no longer found by name on the host, nor deleted with
        // it; from here on the two lists own it.
        w->setParent(nullptr);
        SMEPobjOld.emplace_back(w);
    }
    FParam.SauverEnrichissement();
    FHote.show();
    FHote.update();
    return true;
}
