-- The customer summary lists the visits and events of one customer.
CREATE INDEX IF NOT EXISTS bf_cid ON bf (cid);
CREATE INDEX IF NOT EXISTS sj_cid ON sj (cid);
