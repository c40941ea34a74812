/*
 * Creates a ready-to-use restaurant site: a back office database, a till database, the connection
 * files and the print templates. buildDemoSite() does all its work in a ".part" folder beside the
 * target and moves the result in at the end. buildDatabase() creates each schema and fills it in a
 * single transaction, with a Writer sending the fixed tables below as bound values. Errors travel
 * as DbError up to buildDemoSite(), which removes the ".part" folder and passes them on.
 */
#include "tools/demo/demosite.h"

#include "core/db/currency.h"
#include "core/db/database.h"
#include "core/db/firebird.h"
#include "core/db/localstore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>
#include <vector>

namespace pos::demo {

// Descriptions of the accounts that fillBackoffice() inserts. Nothing links the two, so a change
// to a name, password or right has to be made in both places.
const DemoUser demoUsers[4] = {
    {"Owner", "1234", "every right, the settings, the reports and the day close"},
    {"Sara", "1111", "cashier: sales, discounts, price changes, the reports and the day close"},
    {"Karim", "2222", "waiter: only his own tables, cannot close them"},
    {"Marco", "3333", "chef: no rights"},
};

namespace {

using db::DbError;

// A menu entry; cost, price levels and pack prices are all worked out from this one price.
struct Item
{
    const char *name;
    double price;
};

// A menu group whose settings apply to each of its items. The id is also the leading part of the
// item codes, so it must be unique.
struct Category
{
    int id;
    const char *name;
    const char *section; // preparation section of its items
    int vat;
    unsigned colour; // card colour as the item design stores it: 0x00BBGGRR
    int stype;       // 19 food cards, 26 drink cards
    bool happyHour;  // drinks have a special price
    std::vector<Item> items;
};

// Built on the first call and shared afterwards. The order of the items matters: an item's place
// in its list gives its code and its sort position, so inserting one in the middle renumbers those
// after it. Some items get special treatment by exact name further down (Gazpacho, Extra Hose,
// Cheesecake and the packed drinks), and pizza is recognised by id 4. Renaming or renumbering
// these here silently drops that treatment.
const std::vector<Category> &categories()
{
    static const std::vector<Category> list = {
        {1, "Starters", "KITCHEN", 11, 0x99CCFF, 19, false,
         {{"Hummus", 4.5}, {"Baba Ghanoush", 4.5}, {"Garlic Bread", 3}, {"Bruschetta", 5}, {"Calamari Fritti", 7.5},
          {"Chicken Wings", 6.5}, {"Mozzarella Sticks", 5.5}, {"Spring Rolls", 5}, {"Falafel Plate", 5},
          {"Stuffed Vine Leaves", 4}, {"Shrimp Cocktail", 8.5}, {"Nachos", 6}, {"Cheese Platter", 9}, {"Olives Bowl", 2.5}}},
        {2, "Salads", "KITCHEN", 11, 0x99FFCC, 19, false,
         {{"Caesar Salad", 7.5}, {"Greek Salad", 7}, {"Tabbouleh", 5.5}, {"Fattoush", 5.5}, {"Caprese", 7.5},
          {"Nicoise Salad", 8.5}, {"Quinoa Bowl", 8}, {"Chicken Salad", 8.5}, {"Tuna Salad", 8},
          {"Rocket & Parmesan", 6.5}, {"Coleslaw", 3.5}, {"Beetroot Salad", 6}, {"Green Salad", 4.5}, {"Fruit Salad", 5}}},
        {3, "Soups", "KITCHEN", 11, 0x66B3FF, 19, false,
         {{"Lentil Soup", 4}, {"Tomato Soup", 4}, {"Onion Soup", 5}, {"Minestrone", 4.5}, {"Mushroom Cream", 5},
          {"Chicken Noodle Soup", 4.5}, {"Pumpkin Soup", 4.5}, {"Seafood Chowder", 7}, {"Gazpacho", 4.5},
          {"Harira", 4.5}, {"Miso Soup", 3.5}, {"Soup of the Day", 4}}},
        {4, "Pizza", "OVEN", 11, 0x6666FF, 19, false,
         {{"Margherita", 8}, {"Marinara", 7}, {"Pepperoni", 9.5}, {"Four Cheese", 10.5}, {"Quattro Stagioni", 10.5},
          {"Vegetarian Pizza", 9.5}, {"Hawaiian", 9.5}, {"Diavola", 10}, {"Calzone", 10.5}, {"Tuna & Onion", 9.5},
          {"Capricciosa", 10.5}, {"BBQ Chicken Pizza", 11}, {"Truffle & Mushroom", 12.5}, {"Seafood Pizza", 12.5}}},
        {5, "Pasta", "KITCHEN", 11, 0x80DFFF, 19, false,
         {{"Spaghetti Bolognese", 9.5}, {"Carbonara", 9.5}, {"Penne Arrabbiata", 8.5}, {"Lasagne", 10.5},
          {"Fettuccine Alfredo", 9.5}, {"Pesto Genovese", 9}, {"Ravioli Ricotta", 10.5}, {"Seafood Linguine", 13.5},
          {"Gnocchi Sorrentina", 9.5}, {"Mac & Cheese", 8}, {"Tagliatelle Funghi", 10}, {"Aglio e Olio", 7.5}}},
        {6, "Grill", "BOUCHERY", 11, 0x4D4DB3, 19, false,
         {{"Ribeye Steak", 22}, {"Sirloin Steak", 19.5}, {"Lamb Chops", 18.5}, {"Mixed Grill", 21},
          {"Chicken Shish", 12.5}, {"Kofta Kebab", 12}, {"Grilled Salmon", 17.5}, {"Sea Bass", 18},
          {"Half Chicken", 11.5}, {"Pork Ribs", 16.5}, {"Beef Brochette", 15}, {"Shrimp Skewers", 16},
          {"Veggie Skewers", 10}, {"Chicken Breast", 12}}},
        {7, "Burgers & Sandwiches", "FAST FOOD", 11, 0x3399FF, 19, false,
         {{"Classic Burger", 9.5}, {"Cheeseburger", 10}, {"Bacon Burger", 11}, {"Chicken Burger", 9.5},
          {"Veggie Burger", 9}, {"Double Burger", 13.5}, {"Club Sandwich", 8.5}, {"Chicken Shawarma", 7},
          {"Falafel Wrap", 6}, {"Tuna Melt", 7.5}, {"Steak Sandwich", 11.5}, {"Hot Dog", 5.5}, {"BLT", 7},
          {"Panini Caprese", 7.5}}},
        {8, "Sides", "SNACK", 11, 0xB3E6FF, 19, false,
         {{"French Fries", 3.5}, {"Sweet Potato Fries", 4.5}, {"Onion Rings", 4}, {"Mashed Potatoes", 3.5},
          {"Steamed Rice", 3}, {"Grilled Vegetables", 4.5}, {"Garlic Mushrooms", 4.5}, {"Side Salad", 3.5},
          {"Baked Potato", 4}, {"Corn on the Cob", 3.5}, {"Potato Wedges", 4}, {"Bread Basket", 2}}},
        {9, "Desserts", "PATESSERIE", 11, 0xE6B3FF, 19, false,
         {{"Tiramisu", 6}, {"Chocolate Fondant", 7}, {"Cheesecake", 6.5}, {"Creme Brulee", 6}, {"Panna Cotta", 5.5},
          {"Apple Pie", 5.5}, {"Baklava", 4.5}, {"Ice Cream 2 Scoops", 4}, {"Brownie", 5}, {"Fruit Tart", 5.5},
          {"Kunafa", 6.5}, {"Lemon Sorbet", 4}, {"Profiteroles", 6}, {"Chocolate Mousse", 5.5}}},
        {10, "Hot Drinks", "CAFETERIA", 11, 0x5C8AB8, 26, false,
         {{"Espresso", 2}, {"Double Espresso", 3}, {"Americano", 2.5}, {"Cappuccino", 3.5}, {"Cafe Latte", 3.8},
          {"Macchiato", 2.8}, {"Flat White", 3.8}, {"Hot Chocolate", 3.5}, {"Black Tea", 2}, {"Green Tea", 2.2},
          {"Mint Tea", 2.5}, {"Turkish Coffee", 2.8}, {"Chai Latte", 3.8}, {"Herbal Infusion", 2.5}}},
        {11, "Soft Drinks", "BAR", 11, 0xFFCC99, 26, true,
         {{"Cola", 2.5}, {"Cola Zero", 2.5}, {"Lemonade", 2.5}, {"Orange Soda", 2.5}, {"Tonic Water", 2.5},
          {"Still Water 50cl", 1.8}, {"Sparkling Water 50cl", 2}, {"Fresh Orange Juice", 4}, {"Apple Juice", 3},
          {"Iced Tea", 3}, {"Fresh Lemonade", 3.5}, {"Mango Smoothie", 4.5}, {"Strawberry Milkshake", 4.5},
          {"Ayran", 2.5}}},
        {12, "Beer & Wine", "BAR", 20, 0x33CCCC, 26, true,
         {{"Draught Lager 25cl", 3.5}, {"Draught Lager 50cl", 5.5}, {"Pale Ale", 5}, {"Wheat Beer", 5.5},
          {"Stout", 5.5}, {"Alcohol-free Beer", 3.5}, {"House Red Glass", 5}, {"House White Glass", 5},
          {"Rose Glass", 5}, {"Prosecco Glass", 6.5}, {"House Red Bottle", 22}, {"House White Bottle", 22},
          {"Cider", 4.5}, {"Champagne Bottle", 55}}},
        {13, "Cocktails", "COCKTAIL", 20, 0xCC66FF, 26, true,
         {{"Mojito", 8.5}, {"Margarita", 8.5}, {"Aperol Spritz", 8}, {"Negroni", 9}, {"Pina Colada", 9},
          {"Cosmopolitan", 9}, {"Old Fashioned", 10}, {"Espresso Martini", 9.5}, {"Caipirinha", 8.5},
          {"Long Island Iced Tea", 11}, {"Virgin Mojito", 6}, {"Sangria Glass", 6.5}, {"Gin & Tonic", 8.5},
          {"Whisky Sour", 9.5}}},
        {14, "Shisha", "SHISHAZ", 20, 0xB3B3B3, 26, false,
         {{"Apple Shisha", 12}, {"Grape Mint Shisha", 12}, {"Lemon Mint Shisha", 12}, {"Watermelon Shisha", 12},
          {"Double Apple Shisha", 13}, {"Peach Shisha", 12}, {"Blueberry Shisha", 12}, {"Premium Shisha", 16},
          {"Head Refill", 6}, {"Extra Hose", 2}}},
        {15, "Breakfast", "KITCHEN", 11, 0x99FFFF, 19, false,
         {{"Full Breakfast", 9.5}, {"Pancakes", 6.5}, {"Omelette", 6}, {"Eggs Benedict", 8.5}, {"Croissant", 2.2},
          {"Pain au Chocolat", 2.5}, {"Granola Bowl", 6}, {"Avocado Toast", 7.5}, {"Shakshuka", 7.5},
          {"Yogurt & Honey", 4}, {"French Toast", 6.5}, {"Bagel & Cream Cheese", 4.5}, {"Labneh Plate", 5},
          {"Manakish Zaatar", 3.5}}},
    };
    return list;
}

// Items bottled or canned: sold also by the pack of six (and the water by 12).
bool soldInPacks(const QString &name)
{
    static const QStringList packs = {QStringLiteral("Cola"), QStringLiteral("Cola Zero"),
                                      QStringLiteral("Lemonade"), QStringLiteral("Orange Soda"),
                                      QStringLiteral("Tonic Water"), QStringLiteral("Still Water 50cl"),
                                      QStringLiteral("Sparkling Water 50cl"), QStringLiteral("Alcohol-free Beer")};
    // Compares whole names, so "Lemonade" matches but "Fresh Lemonade" does not.
    return packs.contains(name);
}

// EAN-13 from its first twelve digits.
QString ean13(const QString &twelve)
{
    // Digits are weighted 1, 3, 1, 3 and so on from the left. For 200001010000 the sum is 2 + 3 +
    // 3 = 8, so the check digit is 2 and the code 2000010100002. The argument must have at least
    // twelve digits.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 ? 3 : 1);
    // The outer remainder turns a result of 10 into 0 when the sum is already a multiple of ten.
    return twelve + QString::number((10 - sum % 10) % 10);
}

// A price rounded to ten cents, as exact text.
QString money(double value)
{
    // For example 3.8 * 1.05 = 3.99 becomes 4.0, and 1.8 * 6 * 0.9 = 9.72 becomes 9.7. Going
    // through Currency keeps binary rounding noise out of the text that is bound.
    return Currency::fromDouble(std::nearbyint(value * 10) / 10).toString();
}

// Runs inserts on one connection and keeps each prepared statement for reuse. It holds a copy of
// the connection handle, so it must be gone before that connection is removed; the fill functions
// ensure this by keeping it as a local variable.
class Writer
{
public:
    explicit Writer(const QSqlDatabase &db)
        : m_db(db)
    {
    }

    // Runs a statement with positional values (bound, never pasted).
    void run(const QString &sql, const QVariantList &values = {})
    {
        // The same statement text returns the same query, so only the bound values change from row
        // to row. Values go in by position and must match the question marks in number and order.
        QSqlQuery &q = prepared(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        // The SQL text goes into the error as well, so the caller can tell which statement failed.
        if (!q.exec())
            throw DbError(QStringLiteral("The demo data could not be written: %1").arg(q.lastError().text()), sql);
    }

private:
    QSqlQuery &prepared(const QString &sql)
    {
        // A linear search is enough, as a fill uses only a handful of different statements.
        for (auto &p : m_queries)
            if (p.first == sql)
                return *p.second;
        auto q = std::make_unique<QSqlQuery>(m_db);
        if (!q->prepare(sql))
            throw DbError(QStringLiteral("The demo data could not be written: %1").arg(q->lastError().text()), sql);
        // Stored only once prepared, so a statement that fails to prepare never enters the list.
        m_queries.emplace_back(sql, std::move(q));
        return *m_queries.back().second;
    }

    QSqlDatabase m_db;
    // The queries sit behind pointers, so a reference given out by prepared() stays valid when the
    // vector grows.
    std::vector<std::pair<QString, std::unique_ptr<QSqlQuery>>> m_queries;
};

// A null that still carries the text type, so the column receives NULL rather than an empty
// string.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

// Fills the back office in one pass. Items refer to their category by id, and the loyalty rows
// look up a customer inserted just before them, so that order has to stay.
void fillBackoffice(const QSqlDatabase &db)
{
    Writer w(db);
    // Today at eight in the morning, one creation time shared by all the items.
    const QDateTime now(QDate::currentDate(), QTime(8, 0));

    // Description lists: item categories (1), note texts (17), chef names (21).
    for (const Category &c : categories())
        w.run(QStringLiteral("INSERT INTO DETDESCR (ID, MID, DESCR, MYRATE, MYRATE2, ABREV) VALUES (?, 1, ?, ?, 0, ?)"),
              {c.id, QString::fromUtf8(c.name), c.id, QString::fromUtf8(c.name).left(5).toUpper()});
    const char *notes[] = {"No onions", "Extra cheese", "Well done", "Medium", "Rare", "No ice", "Gluten free",
                           "Spicy", "Less salt", "Sauce on the side", "To take away", "Allergy: nuts"};
    // Incremented before use, so the notes take 101 to 112 and the chefs below 201 to 204, clear
    // of the category ids 1 to 15.
    int id = 100;
    for (const char *n : notes)
        w.run(QStringLiteral("INSERT INTO DETDESCR (ID, MID, DESCR, MYRATE, MYRATE2) VALUES (?, 17, ?, 0, 0)"),
              {++id, QString::fromUtf8(n)});
    const char *chefs[] = {"Chef Marco", "Chef Leila", "Chef Tomas", "Driver Sami"};
    id = 200;
    for (const char *n : chefs)
        w.run(QStringLiteral("INSERT INTO DETDESCR (ID, MID, DESCR, MYRATE, MYRATE2) VALUES (?, 21, ?, 0, 0)"),
              {++id, QString::fromUtf8(n)});

    // Items: codes category * 100 + position, a shelf barcode each, pack
    // codes for bottles, three price levels, a happy-hour price for drinks
    // and a half price for pizza.
    const QString stockSql = QStringLiteral(
        "INSERT INTO STOCK (ITEM, DESCR1, DESCR2, CATEGORY, WHEREIS, PACK, BCOSTUS, BCOSTLC, POSPRICE1, SALESCURRID,"
        " PRICEA, PRICEB, PRICEC, PRICED, PRICEE, PRICEF, BARCODE1, BARCODE2, BARCODE3, BARCODE4, PACK1, PACK2, PACK3,"
        " PACK4, PRICE1, PRICE2, PRICE3, PRICE4, SALESDISC, PURCHDISC, SUNIT, VAT, QTY, CDATE, YESNO, COSTUS, COSTLC,"
        " LCOST, STYPE, USER_, MIZANE, OFRE, MYPRN, POSORDER, DISC2)"
        " VALUES (?, ?, ?, ?, '1', 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, 1, ?, 0, 0, ?, ?, 0, 0, ?, 0,"
        " 'PCS', ?, 100, ?, ?, ?, ?, ?, ?, 'Owner', 0, ?, ?, ?, 0)");
    // The values that follow must stay in the order of the 29 question marks above; columns with a
    // fixed value are written into the statement itself.
    for (const Category &c : categories()) {
        int position = 0;
        for (const Item &it : c.items) {
            // Counts from 1, so the first pizza is 4 * 100 + 1 = 401. A category can hold 99 items
            // before its codes run into those of the next one.
            ++position;
            const QString code = QString::number(c.id * 100 + position);
            const QString name = QString::fromUtf8(it.name);
            const double p = it.price;
            // Three digits of prefix, five of item code and four of filler make the twelve that
            // ean13() needs: item 101 gives 200 00101 0000.
            const QString shelf = ean13(QStringLiteral("200") + code.rightJustified(5, QLatin1Char('0')) + QStringLiteral("0000"));
            const bool packs = soldInPacks(name);
            // Prefix 300 keeps pack codes apart from shelf codes, and the last four digits carry
            // the pack size. Cola, item 1101, gives 300011010006 and with its check digit
            // 3000110100062.
            const QString six = packs ? ean13(QStringLiteral("300") + code.rightJustified(5, QLatin1Char('0')) + QStringLiteral("0006"))
                                      : QString();
            // Cost is taken as 30 percent of the price, so a Margherita at 8 costs 2.4. The same
            // figure goes into all the cost columns.
            const QString cost = money(p * 0.3);
            // A retired item stays in the back office but is not copied to the tills.
            const QString yesno = name == QLatin1String("Gazpacho") ? QStringLiteral("NO") : QStringLiteral("YES");
            // Spare parts are sold by code only, not on the cards.
            const int stype = name == QLatin1String("Extra Hose") ? 0 : c.stype;
            // Price levels A and B are the plain price, C and D add 5 and 10 percent and E...
            w.run(stockSql,
                  {code, name, name, QString::number(c.id), cost, cost, money(p), money(p), money(p * 1.05),
                   money(p * 1.1), money(p * 1.15), c.happyHour ? money(p * 0.8) : money(0),
                   c.id == 4 ? money(p * 0.55) : money(0), shelf, packs ? QVariant(six) : nullText(),
                   packs ? 6 : 0, money(p), packs ? QVariant(money(p * 6 * 0.9)) : QVariant(money(0)),
                   name == QLatin1String("Cheesecake") ? money(10) : money(0), c.vat, now, yesno, cost, cost, cost,
                   stype, static_cast<qlonglong>(c.colour), QString::fromUtf8(c.section), position});
            if (packs) {
                // Six at ten percent off: Cola at 2.5 gives 2.5 * 6 * 0.9 = 13.5. The STOCK row
                // above uses the same formula for its second price, so the two have to change
                // together.
                const double pack = p * 6 * 0.9;
                // The pack is stored a second time here, under the same barcode as in STOCK, with
                // its own three prices: the base, 10 percent more and 20 percent less. For Cola
                // the last one is 13.5 * 0.8 = 10.8.
                w.run(QStringLiteral("INSERT INTO BARCODES (BARCODE, ITEM, PACK, PRICE1, PRICE2, PRICE3) VALUES (?, ?, 6, ?, ?, ?)"),
                      {six, code, money(pack), money(pack * 1.1), money(pack * 0.8)});
                // Looks for the word anywhere in the name, so Tonic Water gets a twelve-pack as
                // well as the still and sparkling water.
                if (name.contains(QLatin1String("Water"))) {
                    // Fifteen percent off for twelve: still water at 1.8 gives 18.36, stored as
                    // 18.4.
                    const double crate = p * 12 * 0.85;
                    w.run(QStringLiteral("INSERT INTO BARCODES (BARCODE, ITEM, PACK, PRICE1, PRICE2, PRICE3) VALUES (?, ?, 12, ?, ?, ?)"),
                          {ean13(QStringLiteral("300") + code.rightJustified(5, QLatin1Char('0')) + QStringLiteral("0012")), code,
                           money(crate), money(crate * 1.1), money(crate * 0.8)});
                }
            }
        }
    }

    // Users: a right is "True" when granted; alltable "NO" restricts a user
    // to their own tables, closetable "False" forbids closing them.
    const QString userSql = QStringLiteral(
        "INSERT INTO USER_ (USERNAME, PASS, UDESIGN, POSCONFIGS, POSREPORT, POSOLDINVOICE, POSCLOSE, ACCREPRATIO,"
        " ALLTABLE, CLOSETABLE, CHANGEPRICE, POSDISCOUNT, POSPRICE, POSDELETE, UDELETE, ESINV, NADJUST, FTPDSTOCK,"
        " FTPUSTOCK, FTPUTRANS, FTPDTRANS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Rights are stored as the words True and False, not as booleans, while the ALLTABLE column
    // takes YES or NO.
    const QString T = QStringLiteral("True"), F = QStringLiteral("False");
    // The values follow the column list above one by one, the ninth being ALLTABLE. A shifted
    // value would grant the wrong right without any error, since nearly all of them are plain
    // text.
    w.run(userSql, {QStringLiteral("Owner"), QStringLiteral("1234"), T, T, T, T, T, T, QStringLiteral("YES"), T, T, T,
                    T, T, T, T, T, T, T, T, T});
    // The cashier can report, reopen old invoices, close, change prices and give discounts;
    // design, settings and the deletion rights stay off.
    w.run(userSql, {QStringLiteral("Sara"), QStringLiteral("1111"), F, F, T, T, T, F, QStringLiteral("YES"), T, T, T,
                    T, F, F, F, F, F, F, F, F});
    w.run(userSql, {QStringLiteral("Karim"), QStringLiteral("2222"), F, F, F, F, F, F, QStringLiteral("NO"), F, F, F,
                    F, F, F, F, F, F, F, F, F});
    // The same rights as Karim's row; only the name and the password differ.
    w.run(userSql, {QStringLiteral("Marco"), QStringLiteral("3333"), F, F, F, F, F, F, QStringLiteral("NO"), F, F, F,
                    F, F, F, F, F, F, F, F, F});

    // Accounts: cash (530), sales (701), VAT (442), and the customer
    // accounts a table can be closed on (account group "POS").
    const QString subSql = QStringLiteral("INSERT INTO SUB (SID, SNAME, MID, SCURRID, ATTENTION, CREDITLIMIT, DISCOUNT)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The account number starts with its group, 530 in 5301001. The fifth value, "POS" or NULL,
    // decides whether the account is in the group offered for closing a table.
    w.run(subSql, {QStringLiteral("5301001"), QStringLiteral("Cash"), QStringLiteral("530"), 1, QStringLiteral("POS"), money(0), money(0)});
    // Kept in currency 2, the dollar inserted further down, and left out of the "POS" group.
    w.run(subSql, {QStringLiteral("5301002"), QStringLiteral("Cash in dollars"), QStringLiteral("530"), 2, nullText(), money(0), money(0)});
    w.run(subSql, {QStringLiteral("5301003"), QStringLiteral("Card payments"), QStringLiteral("530"), 1, QStringLiteral("POS"), money(0), money(0)});
    w.run(subSql, {QStringLiteral("7011001"), QStringLiteral("Sales"), QStringLiteral("701"), 1, nullText(), money(0), money(0)});
    w.run(subSql, {QStringLiteral("4421001"), QStringLiteral("VAT collected"), QStringLiteral("442"), 1, nullText(), money(0), money(0)});
    // The last two values are the credit limit and the discount, here 2000 and 10.
    w.run(subSql, {QStringLiteral("4111001"), QStringLiteral("Hotel Belvedere (room charge)"), QStringLiteral("411"), 1,
                   QStringLiteral("POS"), money(2000), money(10)});
    w.run(subSql, {QStringLiteral("4111002"), QStringLiteral("Harbour Office Lunch Club"), QStringLiteral("411"), 1,
                   QStringLiteral("POS"), money(1000), money(5)});
    w.run(subSql, {QStringLiteral("4111003"), QStringLiteral("Staff meals"), QStringLiteral("411"), 1,
                   QStringLiteral("POS"), money(500), money(50)});

    // Currencies: 1 the local currency, 2 the dollar at its rate.
    w.run(QStringLiteral("INSERT INTO CURR (CURRID, CURRNAME, CURRVAL) VALUES (1, 'EUR', 1)"));
    // Bound as text so that the rate keeps its exact four decimals.
    w.run(QStringLiteral("INSERT INTO CURR (CURRID, CURRNAME, CURRVAL) VALUES (2, 'USD', ?)"), {QStringLiteral("0.9200")});

    w.run(QStringLiteral("INSERT INTO COMPANY (ID, NAME1, NAME2, ADDRESS1, TEL) VALUES (1, ?, ?, ?, ?)"),
          {QStringLiteral("Olive & Ember"), QStringLiteral("Restaurant - Cafe - Bar"), QStringLiteral("18 Seafront Road"),
           QStringLiteral("+33 4 91 55 01 10")});

    // Customers; the database gives ids and card numbers for those without.
    struct Customer
    {
        const char *name, *phone, *address, *card;
    } customers[] = {
        {"Rosa Martin", "0612345678", "12 Harbour Street", "C1001"},
        {"Omar Haddad", "0623456789", "Cedar Building, 3rd floor", nullptr},
        {"Lea Dubois", "0634567890", "4 Rue des Lilas", "C1003"},
        {"Tomas Novak", "0645678901", "27 Hill Road", nullptr},
        {"Aisha Karam", "0656789012", "9 Market Square", "C1005"},
        {"Hotel Belvedere", "0491550199", "1 Promenade", nullptr},
    };
    // A missing card is bound as NULL rather than as empty text, which leaves the number for the
    // database to assign.
    for (const Customer &c : customers)
        w.run(QStringLiteral("INSERT INTO CONTACTLIST (NAME, WPHONE, ADDRESS1, CRADNO) VALUES (?, ?, ?, ?)"),
              {QString::fromUtf8(c.name), QString::fromUtf8(c.phone), QString::fromUtf8(c.address),
               c.card ? QVariant(QString::fromUtf8(c.card)) : nullText()});
    // Some loyalty history for the first customer.
    w.run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                         " SELECT ID, 12, 0, CURRENT_DATE - 7, CURRENT_TIMESTAMP - 7, 126, 0 FROM CONTACTLIST WHERE CRADNO = 'C1001'"));
    // Together with the row before, this leaves 12 - 5 = 7 points. Both take the customer's ID
    // from a SELECT because the database assigns it, and both would insert nothing if no customer
    // carried card C1001.
    w.run(QStringLiteral("INSERT INTO CONTACTDET (MID, POINTIN, POINTOUT, DDATE, DTIME, TOTAL, CURRFAC)"
                         " SELECT ID, 0, 5, CURRENT_DATE - 2, CURRENT_TIMESTAMP - 2, 0, 0 FROM CONTACTLIST WHERE CRADNO = 'C1001'"));
}

// Turns a fresh terminal database into the demo till. The settings are changed with an UPDATE that
// has no WHERE, so they rely on the row the schema already holds; on an empty table it would
// succeed and change nothing.
void fillTerminal(const QSqlDatabase &db)
{
    Writer w(db);
    // All three sale modes, the section printers (their jobs go to the
    // print folder when POS_PRINT_TO is set), loyalty points per 10.
    w.run(QStringLiteral(
        "UPDATE CONFIGS SET CASHNAME = 'Demo Till', POSBAR = 'True', POSTOUCH = 'True', POSTOUSH = 'True',"
        " KITCHEN = 'kitchen', BAR = 'bar', COCKTAIL = 'bar', FASTFOOD = 'kitchen', OVEN = 'pizza',"
        " BOUCHERY = 'grill', SNACK = 'kitchen', CAFETERIA = 'bar', PATESSERIE = 'pastry', PIZZA = 'pizza',"
        " SHISHAZ = 'bar', ORDERCHEF = 'kitchen', PINVOICE = 'receipt', POINTAMOUNT = 10, TRSERVER = 'True',"
        " EXTYESNO = 'NO', ATTENTION = '', CATCOL = 4"));
    // Three rooms; the demo test expects exactly this number.
    w.run(QStringLiteral("INSERT INTO MYZALE (ID, NAME) VALUES (1, 'Main Hall')"));
    w.run(QStringLiteral("INSERT INTO MYZALE (ID, NAME) VALUES (2, 'Terrace')"));
    w.run(QStringLiteral("INSERT INTO MYZALE (ID, NAME) VALUES (3, 'Bar Lounge')"));
    w.run(QStringLiteral("INSERT INTO EXTCOMP (CODE, MYTYPE, COMPANY) VALUES ('TOPUP', 'ITEM', 'Mobile top-up')"));
    w.run(QStringLiteral("INSERT INTO EXTCOMP (CODE, MYTYPE, COMPANY) VALUES ('2990', 'BARCODE', 'City Lottery')"));
}

// Replaces the file and throws on failure, so that an unwritable file stops the build and the
// half-made folder is cleaned up.
void writeText(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        throw DbError(QStringLiteral("\"%1\" cannot be written: %2").arg(path, f.errorString()));
}

// Creates the file with its schema, then fills it over a connection of its own. The flag picks
// both the schema and the matching data.
void buildDatabase(const QString &path, bool terminal)
{
    if (terminal)
        db::createTerminalDatabase(path);
    else
        db::createBackofficeDatabase(path);
    // A random name, so it cannot collide with a connection the program already has open.
    const QString name = QStringLiteral("demo_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The error is carried out of the block in these two strings, so the connection can be removed
    // before it is thrown again.
    QString failure, statement;
    {
        try {
            QSqlDatabase db = db::openFirebird(name, path);
            // One transaction for the whole fill, so the rows are committed together or not at
            // all.
            if (!db.transaction())
                throw DbError(db.lastError().text());
            // The Writer and its queries are destroyed when the fill function returns, before the
            // commit and the close.
            terminal ? fillTerminal(db) : fillBackoffice(db);
            if (!db.commit())
                throw DbError(db.lastError().text());
            db.close();
        } catch (const DbError &e) {
            failure = e.message();
            statement = e.statement();
        }
    }
    // Must come after the block: the handle declared inside it is gone by now, and Qt requires
    // that no handle is left when a connection is removed.
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty())
        throw DbError(failure, statement);
}

} // namespace

// True only when all three files are present; a folder with just some of them is dealt with
// separately by buildDemoSite().
bool demoSiteExists(const QString &folder)
{
    const QDir d(folder);
    return d.exists(QStringLiteral("ip.txt")) && d.exists(QStringLiteral("ERP.GDB"))
        && d.exists(QStringLiteral("POSNORVANE.gdb"));
}

void buildDemoSite(const QString &folderIn, const QString &templatesFolder)
{
    // Made absolute because the paths written into the site must not depend on the current folder.
    const QString folder = QDir(folderIn).absolutePath();
    if (demoSiteExists(folder))
        throw DbError(QStringLiteral("\"%1\" holds a demo site already.").arg(folder));
    // One of these files is enough to refuse, so the build never mixes its databases with those of
    // another site.
    for (const char *f : {"ip.txt", "ERP.GDB", "POSNORVANE.gdb", "pos.db"})
        if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(f))))
            throw DbError(QStringLiteral("\"%1\" holds part of a site (%2): remove the folder first.")
                              .arg(folder, QLatin1String(f)));

    // Built beside the folder, moved in when complete.
    const QString part = folder + QStringLiteral(".part");
    // Clears what an interrupted build may have left; without it, old files could end up in the
    // new site.
    QDir(part).removeRecursively();
    if (!QDir().mkpath(part))
        throw DbError(QStringLiteral("The folder \"%1\" cannot be created.").arg(part));
    try {
        buildDatabase(QDir(part).filePath(QStringLiteral("ERP.GDB")), false);
        buildDatabase(QDir(part).filePath(QStringLiteral("POSNORVANE.gdb")), true);
        // Names the final folder, not the ".part" one, because the databases will have moved by
        // the time anyone reads this.
        writeText(QDir(part).filePath(QStringLiteral("ip.txt")), QDir(folder).filePath(QStringLiteral("ERP.GDB")) + QStringLiteral("\r\n"));
        {
            // The block ends the store's life before the folder is moved.
            db::LocalStore store(part, QStringLiteral("demo_local_%1").arg(QCoreApplication::applicationPid()));
            store.open();
            // The till's entry also holds its final path, for the same reason as the text file
            // above.
            store.database().exec(QStringLiteral("INSERT INTO %1 (Name, Ip) VALUES (:name, :ip)")
                                      .arg(db::LocalStore::qualifiedTable(QStringLiteral("pos.db"))),
                                  {{QStringLiteral("name"), QStringLiteral("Demo Till")},
                                   {QStringLiteral("ip"), QDir(folder).filePath(QStringLiteral("POSNORVANE.gdb"))}});
            // Closed and then removed, so that the file is no longer open when it moves.
            store.close();
            store.database().remove();
        }
        QDir().mkpath(QDir(part).filePath(QStringLiteral("printed")));
        // An empty argument means a site without templates. A folder with no matching files gives
        // an empty list, which is not an error either.
        if (!templatesFolder.isEmpty()) {
            const QDir templates(templatesFolder);
            const QStringList files = templates.entryList({QStringLiteral("*.fr3")}, QDir::Files);
            for (const QString &f : files)
                if (!QFile::copy(templates.filePath(f), QDir(part).filePath(f)))
                    throw DbError(QStringLiteral("The template \"%1\" cannot be copied.").arg(f));
        }
        // Into place: the folder itself when it is new, else file by file.
        if (!QFileInfo::exists(folder)) {
            // Moving the whole folder is a single rename, so the site appears complete or not at
            // all.
            if (!QDir().rename(part, folder))
                throw DbError(QStringLiteral("\"%1\" cannot be moved to \"%2\".").arg(part, folder));
        } else {
            const QStringList entries = QDir(part).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            for (const QString &e : entries) {
                // The site's databases and connection files cannot be skipped here, since the
                // check at the start refused a folder that has them. It matters for things such as
                // a template or a "printed" folder already there.
                if (QFileInfo::exists(QDir(folder).filePath(e)))
                    continue; // the user's own files and folders stay
                if (!QDir().rename(QDir(part).filePath(e), QDir(folder).filePath(e)))
                    throw DbError(QStringLiteral("\"%1\" cannot be moved into \"%2\".").arg(e, folder));
            }
            // Removes the emptied folder along with the entries skipped above.
            QDir(part).removeRecursively();
        }
    } catch (...) {
        // Catches every kind of error, not just DbError, so that no ".part" folder is left behind,
        // then lets the caller see the original error.
        QDir(part).removeRecursively();
        throw;
    }
}

} // namespace pos::demo
