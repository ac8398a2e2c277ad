/*
 * Supplies the content of the navigation wizard: a fixed table of topics, the line that introduces
 * a topic's section and the help text of each topic. All three are tied together by the topic
 * number, from 0 to kLastTopic, and nothing but that number connects a table row with its text.
 * Adding or moving a topic therefore means changing the table, the ranges in TopicSectionLine()
 * and the cases in TopicHelpText() together. The functions keep no state that changes, and the
 * security level affects the welcome text alone.
 */
#include "WizardTopics.h"

namespace qv
{

// Returns a reference to one shared table, which is built on the first call and lives until the
// program ends, so callers may keep the reference. The array does not check an index given in
// square brackets; a topic number from elsewhere has to be tested against 0 and kLastTopic first.
const std::array<WizardTopic, kLastTopic + 1>& WizardTopics()
{
    // The first value of each row equals its position, so topics[14] is topic 14, and new rows
    // must keep that order. The third is -1 for topics 0, 1 and 13, and otherwise the number of
    // the heading the topic belongs to, 1 or 13. The two headings name no screen and have no link.
    // Screen names are not unique: topics 16 and 17 both use frmProposal, so a row cannot be found
    // by its screen. Too many rows would not compile, but missing ones would be filled in silently
    // with empty values.
    static const std::array<WizardTopic, kLastTopic + 1> topics = {{
        {0, "Welcome!", -1, 0, 0, "", TopicLink::Sample},
        {1, "Setup Application", -1, 2, 1, "", TopicLink::None},
        {2, "Look-up Items", 1, 2, 1, "frmLookUp", TopicLink::Open},
        {3, "Accounting Periods", 1, 2, 1, "frmAccountPeriod", TopicLink::Open},
        {4, "Accounts", 1, 2, 1, "frmAccounts", TopicLink::Open},
        {5, "Demographic Areas", 1, 2, 1, "frmDemographic", TopicLink::Open},
        {6, "Document References", 1, 2, 1, "frmDocReference", TopicLink::Open},
        {7, "Fund Codes", 1, 2, 1, "frmFundCode", TopicLink::Open},
        {8, "Offices", 1, 2, 1, "frmOffice", TopicLink::Open},
        {9, "Contract Clauses", 1, 2, 1, "frmContractClause", TopicLink::Open},
        {10, "Proposal Clauses", 1, 2, 1, "frmProposalClause", TopicLink::Open},
        {11, "Company Information", 1, 2, 1, "frmCompany", TopicLink::Open},
        {12, "Security Access", 1, 4, 1, "frmSecurityD", TopicLink::Open},
        {13, "Start Contract Process", -1, 0, 13, "", TopicLink::None},
        {14, "Project Definition", 13, 0, 13, "frmProjects", TopicLink::OpenAndAdd},
        {15, "Cost-Benefit/Risk Analysis", 13, 0, 13, "frmCBAnalysis", TopicLink::OpenAndAdd},
        {16, "Request For Proposal (RFP)", 13, 0, 13, "frmProposal", TopicLink::OpenAndAdd},
        {17, "Proposals", 13, 0, 13, "frmProposal", TopicLink::OpenAndAdd},
        {18, "Contracts", 13, 0, 13, "frmNewContract", TopicLink::NewContract},
    }};
    return topics;
}

// Picks the introductory line by range and not by the heading stored in the table. The border
// between 12 and 13 is written out here, so a topic added to the setup section shifts it and these
// numbers must follow.
QString TopicSectionLine(int topic)
{
    // Includes topic 1, the section's own heading, as well as its entries 2 to 12.
    if (topic >= 1 && topic <= 12)
        return QStringLiteral("This section steps you through setting up the application.");
    // The upper end follows kLastTopic, so topics appended after 18 fall into the contract section
    // without a change here.
    if (topic >= 13 && topic <= kLastTopic)
        return QStringLiteral("This section steps you through the various phases of the contract "
                              "process from start to finish.");
    // Reached by topic 0, which belongs to neither section, and by numbers outside the table.
    // Callers get an empty string and no error.
    return {};
}

namespace
{

// Puts the welcome text together at run time, because part of it depends on the user's level. The
// other topics are fixed literals.
QString welcomeText(int securityLevel)
{
    // The texts break lines both with "\r\n" and with a bare "\r", here as in the topics below.
    // Code that splits or converts them has to handle both, or paragraphs will run together.
    QString text = QStringLiteral(
        "Welcome to the Quorvane Navigation Wizard!"
        "\r\n"
        "\r\n"
        "This wizard will show you the general guidelines for setting up a Contract.  "
        "For more details see the Start Contract Process section.  "
        "\r\n"
        "Each section allows the option to display the associated screen by clicking the 'Show Me' "
        "link, such as the sample below."
        "\r"
        "\r");
    // Users below level 2 get the welcome without any mention of the setup section; level 2 itself
    // is included. The adjoining literals are joined without a separator, so the space between two
    // words must stand in one of the pieces, as in " to adding".
    if (securityLevel >= 2)
        text += QStringLiteral("This wizard will also show you how to setup the application.  From "
                               "setting up the Look-up tables"
                               " to adding the users who can access this application, this wizard "
                               "will tell you about each item that"
                               " needs to be setup to make the Quorvane application work for you.  "
                               "For more details see the Setup Application section.");
    // The closing line break is added for both variants, so the text ends the same way with or
    // without the setup paragraph.
    return text + QStringLiteral("\r\n");
}

} // namespace

// clang-format off
QString TopicHelpText(int topic, int securityLevel)
{
    // The case numbers are the row positions in WizardTopics(). The compiler does not check that
    // they agree, so a row moved in the table without its case would show another topic's help.
    switch (topic) {
    // The one case that uses securityLevel; for every other topic the argument makes no
    // difference.
    case 0:
        return welcomeText(securityLevel);
    // A heading topic: the text speaks about the section as a whole, as there is no screen to show
    // for it.
    case 1:
        return QStringLiteral(
            "The purpose of this section is to show general guidelines for setting up the application.  "
            "Each item in this section pertains to key items that need to be filled in for the Quorvane Application to "
            "make your job easier managing Contracts."
            "\r\n");
    // The figure of 75 is part of the wording and is not counted from anything, so it has to be
    // kept up by hand when look-up types are added or dropped.
    case 2:
        return QStringLiteral(
            "The Look-up Items could be the most important piece to setting up the Quorvane application.  "
            "All areas of the application use Look-up types for making data entry quicker and more accurate.  "
            "From cost types to risk factors, this section contains more than 75 Look-up Items that can be added, saved, and deleted.");
    case 3:
        return QStringLiteral(
            "The Accounting Period section sets the beginning and ending date for each period in your accounting cycle.  "
            "A remark can be added for each period.");
    case 4:
        return QStringLiteral(
            "The Accounts section sets the various accounts you might have.  Each account can be given an account type and document reference.  "
            "A remark can be added for each period.");
    case 5:
        return QStringLiteral(
            "The Demographic Areas section sets the different areas a Contract could pertain to.  "
            "In this section, you set such items as City, State, County, District, and etc.");
    case 6:
        return QStringLiteral(
            "The Document References section sets the Policy, Reference Type, and a Description.  "
            "The Document Reference is used in many areas of the application such as the Accounts, Contract, Fund Codes, Proposals, and Clauses.");
    case 7:
        return QStringLiteral(
            "The Fund Codes section lists the types of funds a Client, Contract, Office may use.  "
            "This section contains the Fund Type, Fund Source, Document Reference, and a description.");
    case 8:
        return QStringLiteral(
            "The Office section lists the contact information for the responsible party who might be "
            "in charge of coordination of a Contract or Proposal.");
    // This text and the next one differ just in saying contract or proposal, so a change to the
    // wording of one usually belongs in the other as well.
    case 9:
        return QStringLiteral(
            "The Contract Clauses section lists standard Contract clauses a contract may have.  "
            "In this section, it contains Keywords, Clause Type, a Document Reference, and the Clause.");
    case 10:
        return QStringLiteral(
            "The Proposal Clauses section lists standard Proposal clauses a proposal may have.  "
            "In this section, it contains Keywords, Clause Type, a Document Reference, and the Clause.");
    case 11:
        return QStringLiteral(
            "The Company Information section is used by the application in the reports.  All the reports built by the application "
            " create a header at the top of the first page.  This header contains the Company Name and Address.");
    // The text sets out how the login behaves when there are no users and what each role may do.
    // It is plain wording with no tie to the code that enforces those rules, so a change to them
    // has to be repeated here.
    case 12:
        return QStringLiteral(
            "The security for the Quorvane application depends on the Admin creating users and setting their "
            "security level.  When the Quorvane loads, it checks for any users in the Security table.  If none are found, the Login "
            "is bypassed and the application loads with the security level for the user set to Admin.  "
            "\r\n"
            "\r\n"
            "It is important to create users because the application will use the User ID in a variety of places such as maintaining ownership of "
            "contracts and keeping an accurate audit trail of a user."
            "\r\n"
            "\r\n"
            "Just as creating users is important, setting their security level is equally important.  The security level dictates what a user can "
            "and cannot do.  The System Admin can do anything in the application, from setting up User Security to making changes to Lookup items.  "
            "The Data Manager can do everything a System Admin can do except for set the Security.  The System User can do everything except for setting "
            "the security and making changes to Look-up items.");
    // Heading of the second section. It speaks of the list to the left, so the wording depends on
    // where the wizard window puts its topic list.
    case 13:
        return QStringLiteral(
            "The purpose of this section is to show general guidelines for the Contract flow.  "
            "\r\n"
            "From top to bottom, the list to your left indicates the current step or phase.  "
            "You may keep this wizard displayed while adding data to the appropriate fields.  "
            "Not all screens require 100% completion, while others will require some mandatory "
            "fields.");
    // From here on two bare "\r" in a row separate the paragraphs, where the setup topics use
    // "\r\n".
    case 14:
        return QStringLiteral(
            "The 'Project Definition' phase is where it all begins for the contract process.  This is "
            "also where the scope of a project is defined and resources pooled together.  Take the initial idea or plan, determine the components needed, and express the essential nature of this business operation."
            "\r"
            "\r"
            "Many fields that you fill here will autofill other areas within the next few phases.  So please feel free to be as verbose and specific as needed.");
    case 15:
        return QStringLiteral(
            "This phase weighs the project costs against the project benefits "
            "and identifies the risks involved.  These results will allow management "
            "to make a sound judgement in whether or not it is wise in proceeding with the project."
            "\r"
            "\r"
            "While it's important to figure in all key benefits and costs in CB/RA, "
            "there is no need to feel compelled to nail down each and every dollar.");
    // Shares its screen with topic 17 but not its text: this one is about asking vendors for
    // proposals, the next about judging what they send. The help therefore has to be chosen by
    // topic number and not by screen name.
    case 16:
        return QStringLiteral(
            "Request For Proposal (RFP) is prepared to solicit proposals and bids from vendors."
            "This may be released in several different forms, such as Request For Proposal (RFP), Request "
            "For Information (RFI), Request For Quotes and Qualifications (RFQQ), or any other format your "
            "organization utilizes."
            "\r"
            "\r"
            "You may select vendors from your current vendor's list in the database and/or you may advertise "
            "the project to vendors outside your current list."
            "\r"
            "\r"
            "(a) Vendors List - If you choose to select vendors from your current list in the database, you may "
            "automatically search and select the list using your own search criteria, or you may manually select "
            "vendors individually."
            "\r"
            "\r"
            "(b) Project Advertisement - If you advertise the project to solicit proposals and bids from vendors, "
            "you can track the response rate from the different advertisement mediums.  This will allow you to select "
            "the best advertisement medium for future projects.");
    case 17:
        return QStringLiteral(
            "Once proposals are received they are evaluated and scored.  Quality proposals must be available to allow "
            "for maximum achievement of your contract process."
            "\r"
            "\r"
            "Each proposal submitted should be judged on its own merits "
            "and against other proposals of the same category."
            "\r"
            "\r"
            "Tip #1 Ask someone not familiar with your project to review your proposal - can they describe what is intended?"
            "\r"
            "\r"
            "Tip #2 Be realistic with your time frame; carefully consider what tasks are to be done and quantity of people available to complete those tasks.");
    // The last topic, and the one row whose link is NewContract. A topic added after it needs a
    // higher kLastTopic, a new row and a case of its own here.
    case 18:
        return QStringLiteral(
            "Once the proposals have been scored, the winning vendor must be selected. "
            "Then the contract is awarded, managed, and concluded."
            "\r"
            "\r"
            "(a) Contract Award.  The process to award the contract to the winning vendor. "
            "The contract is signed and a contract record is created in the system."
            "\r"
            "\r"
            "(b) Contract Management.  The process of managing the contract during the life of the contract. "
            "Several aspects must be tracked, monitored, and managed for performance, efficiency, and conformance."
            "\r"
            "\r"
            "(c) Contract Completion.  Once the work on the project is completed. The contract is closed. The closing "
            "action may vary from organization to organization, and project to project. The closing "
            "action action may include inspecting the work accomplished, acceptance or the project, and closing work orders.");
    // Any other number, negative ones included, gives an empty string. A topic that has a row but
    // no case ends up here as well, so it would show a blank help page and raise no error.
    default:
        return {};
    }
}
// clang-format on

} // namespace qv
