-- The customer desktop groups and filters customers by category and by the deal flag; without
-- these a count per category reads every 5 KB customer row.
CREATE INDEX Customer_fl ON Customer (fl);
CREATE INDEX Customer_sfcj_fl ON Customer (sfcj, fl);
