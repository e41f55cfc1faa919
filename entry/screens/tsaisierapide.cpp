/*
 * Runs a modal dialog where whole respondents are keyed into a three-column grid, with the current
 * question's title, answers and hints beside it. The dialog holds only widgets: Prepare builds a
 * TReglesSaisieRapide on a borrowed questionnaire and data file, and that object keeps the cells,
 * the current row and the moves, calling back when something must be redrawn. The event filter
 * copies the editor's text into those cells, asks for a move, then redraws the grid from them.
 * Both Execute overloads end in Libere, which saves two record numbers before dropping the rules,
 * so the accessors still answer afterwards.
 */
#include "tsaisierapide.h"

#include "reglessaisierapide.h"

#include "entry/options/calculsignale.h"
#include "entry/options/reglesreponse.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/clavierdialogue.h"
#include "entry/screens/membresfenetre.h"
#include "entry/screens/ouvertureetude.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMonInplaceEdit::TMonInplaceEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("TMonInplaceEdit"));
    // The editor lies exactly over a cell whose grid lines already border it.
    setFrame(false);
}

TMACustomGrid::TMACustomGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(3);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // This also gives the number column its width, since resizeEvent sets columns 1 and 2 only.
    horizontalHeader()->setDefaultSectionSize(24);
    setShowGrid(true);
    // The view must not open an item editor of its own: typed text has to land in FEditeur, which
    // is what the dialog reads.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    FEditeur = CreateEditor();
}

// The viewport is the parent, so the rectangles given by visualRect apply to the editor unchanged
// and it is clipped to the visible cells. The viewport also owns it.
TMonInplaceEdit* TMACustomGrid::CreateEditor()
{
    auto* e = new TMonInplaceEdit(viewport());
    ChampReponse::BipSurRefus(e);
    return e;
}

void TMACustomGrid::PlaceEditeur(qint32 ligne)
{
    // The row is recorded even when it is out of range, in which case the editor stays where it
    // was. A resize that comes before the table has rows therefore does nothing more.
    FLigne = ligne;
    if (ligne < 0 || ligne >= rowCount())
        return;
    setCurrentCell(ligne, 1);
    // Scrolling comes before the geometry is read, because visualRect depends on the scroll
    // position.
    scrollTo(model()->index(ligne, 1));
    FEditeur->setGeometry(visualRect(model()->index(ligne, 1)));
    FEditeur->show();
}

void TMACustomGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // Columns 1 and 2 share what the number column leaves.
    const int largeur = qMax(24, (width() - 50) / 2);
    // A grid 450 wide gives each column 200; under 98 wide, both stay at the floor of 24.
    setColumnWidth(1, largeur);
    setColumnWidth(2, largeur);
    // The editor is not tied to the cell by the view, so it must be laid again once the columns
    // have their new widths.
    PlaceEditeur(FLigne);
}

Tra_Enrichissement::Tra_Enrichissement(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tra_Enrichissement"));
    setWindowTitle(QStringLiteral("Ajouter un enrichissement"));
    auto* label1 = new QLabel(QStringLiteral("Enrichissement :"), this);
    label1->setObjectName(QStringLiteral("label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
    annuler->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(label1);
    disposition->addWidget(Edit1);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(ok);
    boutons->addWidget(annuler);
    disposition->addLayout(boutons);
}

// True means OK was pressed with a text that is not blank, since done lets no other acceptance
// through. The caller then reads Edit1 itself, spaces around the text included.
bool Tra_Enrichissement::Execute()
{
    return exec() == QDialog::Accepted;
}

// accept and reject both end here, so the blank test holds however the dialog is accepted. A blank
// text leaves the dialog open, while cancelling passes whatever the field holds.
void Tra_Enrichissement::done(int r)
{
    if (r == QDialog::Accepted && Edit1->text().trimmed().isEmpty())
        return;
    QDialog::done(r);
}

// Only widgets and connections are made here. FRegles stays null until Prepare, so the handlers
// that Qt can call before that test it first.
TSaisieRapide::TSaisieRapide(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaisieRapide"));
    ClavierDialogue::EntreeSurBoutonFocalise(this);
    setWindowTitle(QStringLiteral("Saisie Rapide"));
    auto* racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* fichier = menu->addMenu(QStringLiteral("&Fichier"));
    Confirmation1 = fichier->addAction(QStringLiteral("&Confirmation des enregistrements"));
    Confirmation1->setObjectName(QStringLiteral("Confirmationdesenregistrements1"));
    Confirmation1->setCheckable(true);
    // The confirmation and automatic jump options need no connection: their state is read when a
    // key is released or the window closes, so a change takes effect at the next one.
    Confirmation1->setChecked(true);
    SautAutomatique1 = fichier->addAction(QStringLiteral("Saut &automatique"));
    SautAutomatique1->setObjectName(QStringLiteral("Sautautomatique1"));
    SautAutomatique1->setCheckable(true);
    SautAutomatique1->setChecked(true);
    QuestionADroite1 = fichier->addAction(QStringLiteral("Question à &droite"));
    QuestionADroite1->setObjectName(QStringLiteral("Questiondroite1"));
    QuestionADroite1->setCheckable(true);
    fichier->addSeparator();
    QAction* quitter = fichier->addAction(QStringLiteral("&Quitter"));
    quitter->setObjectName(QStringLiteral("Quitter1"));
    QMenu* aide = menu->addMenu(QStringLiteral("&?"));
    aide->addAction(QStringLiteral("&A propos..."));
    aide->menuAction()->setVisible(false);
    racine->setMenuBar(menu);
    // Leaving by the menu goes through reject and so through done, where the rules may still
    // refuse to close. The Quitter button takes the same path.
    connect(quitter, &QAction::triggered, this, &QDialog::reject);
    connect(QuestionADroite1, &QAction::triggered, this,
            CommandeGardee(this, &TSaisieRapide::QuestionADroite1Click));

    auto* barre = new QWidget(this);
    barre->setObjectName(QStringLiteral("PanelBarreOutils"));
    barre->setFixedHeight(32);
    auto* barreDisposition = new QHBoxLayout(barre);
    Label3 = new QLabel(barre);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* btnQuitter = new QPushButton(QStringLiteral("Quitter"), barre);
    btnQuitter->setObjectName(QStringLiteral("BtnQuitter"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Return would then press
    // one. In this window Return means moving on to the next row.
    btnQuitter->setAutoDefault(false);
    connect(btnQuitter, &QPushButton::clicked, this, &QDialog::reject);
    barreDisposition->addWidget(Label3);
    barreDisposition->addStretch();
    barreDisposition->addWidget(btnQuitter);
    racine->addWidget(barre);

    auto* corps = new QHBoxLayout;
    // Kept so that QuestionADroite1Click can change the order of the two panels.
    FCorps = corps;
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(10, 10, 10, 10);
    SG1 = new TMACustomGrid(Panel1);
    SG1->setObjectName(QStringLiteral("SG1"));
    p1->addWidget(SG1);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(Panel3);
    auto* label1 = new QLabel(QStringLiteral("Titre de la question :"), Panel3);
    label1->setObjectName(QStringLiteral("Label1"));
    Memo1 = new QPlainTextEdit(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(100);
    Label2 = new QLabel(QStringLiteral("Reponses :"), Panel3);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // This field shows a sample of the expected format for dates and times; it is not a place to
    // answer.
    Edit1->setReadOnly(true);
    ListBox1 = new QListWidget(Panel3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label4 = new QLabel(Panel3);
    Label4->setObjectName(QStringLiteral("Label4"));
    // Why the row was refused, beside the beep: a bound passed is named.
    LabelRefus = new QLabel(Panel3);
    LabelRefus->setObjectName(QStringLiteral("LabelRefus"));
    LabelRefus->setWordWrap(true);
    LabelRefus->setStyleSheet(QStringLiteral("color: #c00000"));
    Button1 = new QPushButton(QStringLiteral("Enrichissement"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, CommandeGardee(this, &TSaisieRapide::Button1Click));
    p3->addWidget(label1);
    p3->addWidget(Memo1);
    auto* exemple = new QHBoxLayout;
    exemple->addWidget(Label2);
    exemple->addWidget(Edit1);
    exemple->addStretch();
    p3->addLayout(exemple);
    p3->addWidget(ListBox1, 1);
    p3->addWidget(Label4);
    p3->addWidget(LabelRefus);
    p3->addWidget(Button1);
    // Without the answer list (dates, times, numbers) the texts stay at the top.
    p3->addStretch(0);
    corps->addWidget(Panel1, 1);
    corps->addWidget(Panel3, 1);
    racine->addLayout(corps);

    // The grid alone takes the keys: the question's texts only show.
    for (QWidget* w :
         {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(Edit1)})
        w->setFocusPolicy(Qt::NoFocus);
    // The filter sits on both widgets because keys go to whichever has the focus: normally the
    // editor, but the grid itself when it has been clicked.
    SG1->Editeur()->installEventFilter(this);
    SG1->installEventFilter(this);
    SG1->Editeur()->setFocus();
}

// Defined here, where TReglesSaisieRapide is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TSaisieRapide::~TSaisieRapide() = default;

// Sa and its questionnaire must outlive the session, since only their addresses are kept. Libere
// has to run before either goes away.
void TSaisieRapide::Prepare(TvultarSaisie& Sa)
{
    FSaisie = &Sa;
    FParam = Sa.Param();
    FRegles = std::make_unique<TReglesSaisieRapide>(*FParam, *FSaisie);
    // The rules work on their own copy of this number, and Libere reads it back at the end. A
    // number already used up is thus not handed to the next run.
    FRegles->IndividuRepris = FIndividuRepris;
    FRegles->Reprise = FReprise;
    // The callbacks capture this window, which owns the rules and so outlives them.
    FRegles->OnAffiche = [this] { AfficheQuestion(); };
    FRegles->OnEnregistre = [this] { AfficheCompte(); };
    FRegles->OnGrille = [this] { VersGrille(); };
    FRegles->Construit();
    // The number of rows is known once Construit has run, and the table must have them before
    // VersGrille puts items in them.
    SG1->setRowCount(FRegles->NbLignes());
    // No key counts as held at the start, so the release of a key pressed before the window opened
    // moves nothing.
    Dw = false;
    CSelect = false;
    VersGrille();
    AfficheQuestion();
    AfficheCompte();
    setWindowTitle(FSaisie->NomComplet());
    setWindowState(windowState() | Qt::WindowMaximized);
    MembresFenetre::SignaleUneFois(*FParam);
}

void TSaisieRapide::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QTableWidgetItem* item = SG1->item(0, 0);
    // Before the first VersGrille there is no item and nothing happens. The "1" goes into the
    // rules' cell as well as the table, because the next VersGrille rewrites the table from the
    // rules and would blank it again.
    if (item != nullptr && item->text().trimmed().isEmpty()) {
        item->setText(QStringLiteral("1"));
        if (FRegles && FRegles->NbLignes() > 0)
            FRegles->Cellule(0, 0) = QStringLiteral("1");
    }
}

// Blocks until the window closes. The rules are gone on return, and the outcome is read through
// PremierEnregistre and IndividuRepris.
void TSaisieRapide::Execute(TvultarSaisie& Sa)
{
    Prepare(Sa);
    exec();
    Libere();
}

// The questionnaire and data file live on this function's stack, so the session cannot outlast the
// call. Qui is left hidden on return.
void TSaisieRapide::Execute(QWidget* Qui, const QString& Nom)
{
    if (Qui != nullptr && Qui->isVisible())
        Qui->hide();
    setWindowState(windowState() | Qt::WindowMaximized);
    TvultarParam param;
    TvultarSaisie saisie;
    LieEtudeEnEcriture(param, saisie, Nom);
    // Cleans up on each way out, including the early return below and an exception. Being declared
    // after param and saisie, it is destroyed before them: the rules that refer to both go first,
    // then the data file is marked closed and parted from its questionnaire.
    struct TRapideLibere
    {
        TSaisieRapide* ecran;
        TvultarSaisie& s;
        ~TRapideLibere()
        {
            ecran->Libere();
            s.SetOuvert(false);
            s.SetParam(nullptr);
        }
    } libere{this, saisie};
    if (param.GetNBChamps() == 0) {
        ShowMessageBox(QStringLiteral("Ce fichier ne contient pas de questions\nImpossible de saisir"),
                       QStringLiteral("Saisie"), MB_OK);
        return;
    }
    SignaleFormulesRefusees(param);
    param.RAZTotal();
    Prepare(saisie);
    // Has to follow Prepare, which creates the rules, and precede the modal loop, where they start
    // to act on keys.
    FRegles->ReponsesReprises = false;
    exec();
}

// The numbers are copied out before the rules are destroyed. A second call finds no rules and
// leaves the saved numbers as they are.
void TSaisieRapide::Libere()
{
    if (FRegles) {
        FPremierEnregistre = FRegles->PremierEnregistre;
        FIndividuRepris = FRegles->IndividuRepris;
    }
    FRegles.reset();
    FParam = nullptr;
    FSaisie = nullptr;
}

// During a run the rules hold the current number; before and after it, the member does.
// PremierEnregistre works the same way.
qint32 TSaisieRapide::IndividuRepris() const
{
    return FRegles ? FRegles->IndividuRepris : FIndividuRepris;
}

qint32 TSaisieRapide::PremierEnregistre() const
{
    return FRegles ? FRegles->PremierEnregistre : FPremierEnregistre;
}

// Needs an open session, as it reads FSaisie directly. With 12 respondents and number 5 taken up
// again, the label reads "Nombre d'individus : 12   -   Reprise de l'individu 5".
void TSaisieRapide::AfficheCompte()
{
    QString texte = QStringLiteral("Nombre d'individus : ") + QString::number(FSaisie->NombreIndividu());
    // The grid's store goes over that stored respondent: said where the
    // count is.
    if (FRegles && FRegles->IndividuRepris > 0)
        texte += QStringLiteral("   -   Reprise de l'individu %1").arg(FRegles->IndividuRepris);
    Label3->setText(texte);
}

// Copies one way, from the rules to the widgets, and replaces the editor's text too. What was
// typed must have gone through DepuisEditeur before this runs, or it is lost.
void TSaisieRapide::VersGrille()
{
    // A row the editor comes to shows its answer selected: typing replaces
    // it. Each key comes back here; the row it is typed in keeps its caret.
    const bool autreLigne = SG1->LigneEditeur() != FRegles->Ligne;
    LabelRefus->setText(FRegles->Refus);
    for (qint32 r = 0; r < FRegles->NbLignes(); ++r)
        for (qint32 c = 0; c < 3; ++c) {
            QTableWidgetItem* item = SG1->item(r, c);
            // Items are created the first time a cell is filled and reused afterwards; the table
            // owns them.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                SG1->setItem(r, c, item);
            }
            item->setText(FRegles->Cellule(c, r));
        }
    // This changes what LigneEditeur returns, so the comparison with the rules' row had to be made
    // above.
    SG1->PlaceEditeur(FRegles->Ligne);
    // The editor takes what the row's question keeps and refuses the rest
    // with a beep, as the main window's field does: a text cut silently
    // when stored would lose its end unseen.
    const TVultarQuestion* question = FRegles->Ligne >= 0 && FRegles->Ligne < FRegles->NbLignes()
                                          ? FParam->GetQuestion(FRegles->QuestionDeLigne(FRegles->Ligne))
                                          : nullptr;
    const qint32 tenue = LongueurTexteTenue(question);
    // The limit is set before the text, because QLineEdit cuts a text to the limit in force: a
    // short limit left from the previous row would truncate this row's answer. 32767 is the
    // widget's own default, used when no length is given.
    SG1->Editeur()->setMaxLength(tenue > 0 ? tenue : 32767);
    // A row no one types in (a study whose route reaches none) takes no
    // keys rather than dropping them.
    SG1->Editeur()->setReadOnly(question != nullptr && !PrendReponseTapee(question));
    SG1->Editeur()->setText(FRegles->Cellule(1, FRegles->Ligne));
    if (autreLigne)
        ChampReponse::SelectionneTout(SG1->Editeur());
}

// The counterpart of VersGrille, for the one cell that can be typed in. Cellule takes the column
// first, then the row. With no rules or no valid row, the text is simply not copied.
void TSaisieRapide::DepuisEditeur()
{
    if (FRegles && FRegles->Ligne >= 0 && FRegles->Ligne < FRegles->NbLignes())
        FRegles->Cellule(1, FRegles->Ligne) = SG1->Editeur()->text();
}

// Fills the right-hand panel according to the kind of question. When there is no current question,
// the panel keeps what it last showed.
void TSaisieRapide::AfficheQuestion()
{
    TVultarQuestion* q = FRegles->QuestionCourante();
    if (q == nullptr)
        return;
    Memo1->setPlainText(q->GetTitre().Text());
    ListBox1->clear();
    if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
        Label2->setText(QStringLiteral("Réponses :"));
        Label2->show();
        Label4->show();
        Label4->setText(q->Information());
        ListBox1->show();
        const TStringList& reponses = q->Getreponses();
        // Answers are numbered from 1 while the list counts from 0, so index 2 is shown as "3 - "
        // and its text.
        for (int i = 0; i < reponses.Count(); ++i)
            ListBox1->addItem(QString::number(i + 1) + QStringLiteral(" - ") + reponses.Strings(i));
        Button1->setVisible(quali->Enrichie);
        Edit1->hide();
        return;
    }
    ListBox1->hide();
    Button1->hide();
    // Shown again explicitly, since an earlier question may have gone through the last branch,
    // which hides it.
    Label4->show();
    if (dynamic_cast<TvultarDate*>(q)) {
        Label2->setText(QStringLiteral("Exemple de réponse d'une question date"));
        Edit1->setText(QStringLiteral("JJ/MM/AAAA"));
        Edit1->show();
    } else if (dynamic_cast<TvultarHeure*>(q)) {
        Label2->setText(QStringLiteral("Exemple de réponse d'une question heure"));
        Edit1->setText(QStringLiteral("HH:MM:SS"));
        Edit1->show();
    } else {
        // There is no sample format here, so Label2 carries the information itself or the text
        // from MembresFenetre. Label4 would mostly repeat it and is hidden.
        Edit1->hide();
        Label2->setText(MembresFenetre::EstSsQuestionnaire(q) ? MembresFenetre::TexteALaQuestion()
                                                              : q->Information());
        Label4->hide();
    }
    Label4->setText(q->Information());
}

void TSaisieRapide::Button1Click()
{
    Tra_Enrichissement dialogue(this);
    if (dialogue.Execute()) {
        if (TVultarQuestion* q = FRegles->QuestionCourante()) {
            const QString texte = dialogue.Edit1->text();
            // The count is read before the addition: a list of 4 answers gets the new one as "5 -
            // ". The line is appended rather than the whole list rebuilt.
            const int avant = ListBox1->count();
            q->AjouteEnrichissement(texte);
            ListBox1->addItem(QString::number(avant + 1) + QStringLiteral(" - ") + texte);
            // Called as soon as the answer is added, without waiting for the respondent to be
            // stored.
            FParam->SauverEnrichissement();
        }
    }
    // Focus goes back after a cancel too, because the event filter sees no keys while the button
    // has them.
    SG1->Editeur()->setFocus();
}

void TSaisieRapide::QuestionADroite1Click()
{
    // Taking Panel1 out first leaves Panel3 alone at index 0, and the index given below counts
    // from there. The stretch of 1 must be given again for the two halves to stay equal.
    FCorps->removeWidget(Panel1);
    FCorps->insertWidget(QuestionADroite1->isChecked() ? 1 : 0, Panel1, 1);
}

// A press only arms Dw, and the work is done on release, when the editor has already taken the
// character. For a keypad 3, the press reaches the editor, then the release copies "3" into the
// cell and may move on. Returning true keeps the movement keys from the editor and the grid; other
// keys go on to them.
bool TSaisieRapide::eventFilter(QObject* objet, QEvent* event)
{
    if (!FRegles || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QDialog::eventFilter(objet, event);
    auto* touche = static_cast<QKeyEvent*>(event);
    const int k = touche->key();
    // Digits of the main row lack the keypad modifier, so they never trigger the automatic jump.
    const bool pave = touche->modifiers().testFlag(Qt::KeypadModifier) && k >= Qt::Key_0 && k <= Qt::Key_9;
    // Left and Right are swallowed like the others but have no case in the switch, so they move
    // neither the row nor the caret.
    const bool deplacement = k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_Left ||
                             k == Qt::Key_Right || k == Qt::Key_Return || k == Qt::Key_Enter ||
                             k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    if (event->type() == QEvent::KeyPress) {
        CSelect = true;
        Dw = true;
        // The grid must never move by itself; a keypad digit still types.
        return deplacement;
    }
    // A held key sends repeated releases, and only the last is not marked as a repeat: holding
    // Down moves one row, not many. A release whose press was not seen here is ignored as well.
    if (touche->isAutoRepeat() || !Dw)
        return deplacement;
    const qint32 ligneAvant = FRegles->Ligne;
    // A move computes, stores and writes look-ups: what fails is reported and
    // the respondent stays in the grid.
    GardeCommande([&] {
        // Comes first, so that the rules judge and store the text as it stands in the editor.
        DepuisEditeur();
        TReglesSaisieRapide& regles = *FRegles;
        regles.Confirmation = Confirmation1->isChecked();
        switch (k) {
        case Qt::Key_PageUp:
            regles.PageHaut();
            break;
        case Qt::Key_PageDown:
            regles.PageBas();
            break;
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            regles.Avance();
            break;
        case Qt::Key_Up:
            regles.Recule();
            break;
        default:
            if (pave && SautAutomatique1->isChecked() && regles.SautAutomatique())
                regles.Avance();
            break;
        }
    });
    // The grid is redrawn even when the move failed, so it shows what the rules hold and not what
    // was attempted.
    if (FRegles) {
        VersGrille();
        // A move that left the row where it was (a value refused, the
        // first or last row) leaves its text selected: what is typed next
        // replaces it.
        if (deplacement && k != Qt::Key_Left && k != Qt::Key_Right && FRegles->Ligne == ligneAvant)
            ChampReponse::SelectionneTout(SG1->Editeur());
    }
    Dw = false;
    CSelect = false;
    return deplacement;
}

// Quitter, Escape and the window's close box all arrive here. The text being typed is copied first
// so that PeutFermer takes it into account. peutFermer starts false, so a failure inside the
// guarded block keeps the window open.
void TSaisieRapide::done(int r)
{
    if (FRegles) {
        bool peutFermer = false;
        GardeCommande([&] {
            DepuisEditeur();
            FRegles->Confirmation = Confirmation1->isChecked();
            peutFermer = FRegles->PeutFermer();
        });
        if (!peutFermer) {
            // Refused, it may be back on the number's row.
            VersGrille();
            return;
        }
    }
    QDialog::done(r);
}
