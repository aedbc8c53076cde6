-- The home desktop's statistics line sums the prices and counts the deals at every start; this
-- narrow index holds all it reads, a tenth of the deal rows' pages.
CREATE INDEX IF NOT EXISTS gmcp_zjg ON gmcp (zjg);
